/*
 * Runs small scenes through the engine and checks hooks, references, copies, messages, events,
 * transforms, routines and scene loads. Probe components write their hooks and calls to a shared
 * journal, and taking it empties it, so a test takes it once after setting up and again after the
 * act it judges. Destroying takes effect later in the frame, while switching off acts at once,
 * which is why tests run a frame before they look for what has died. The routine and load tests
 * use the same fixture under other names.
 */
#include "engine/scene/scenes.h"
#include "support/probe.h"

namespace cubeburst {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Objects : public SceneTest {
protected:
    void LoadTwo() {
        Load("[{name: A, components: [Probe]}, {name: B, components: [Probe]}]");
        a = Find<Probe>("A");
        b = Find<Probe>("B");
        Probe::TakeJournal();
    }

    Ref<Probe> a;
    Ref<Probe> b;
};

TEST_F(Objects, HooksRunInClassOrderAndThenContentOrder) {
    Load(R"(
        - {name: A, components: [Probe], children: [{name: Off, active: false, components: [Probe]}]}
        - {name: Disabled, components: [{Probe: {enabled: false}}]}
        - {name: E, components: [EarlyProbe]})");
    // E comes last in the content but first here, by its class. A disabled component is created
    // but neither enabled nor started, and one on an inactive object gets no hook until the object
    // is switched on.
    EXPECT_EQ(Probe::TakeJournal(),
              "E.Create E.Enable A.Create A.Enable Disabled.Create E.Start A.Start");

    // The 0.02 seconds are exactly one physics step; the frame of 0 seconds further down has none.
    game->engine.RunFrame(0.02, false);
    EXPECT_EQ(Probe::TakeJournal(), "E.Step A.Step E.Frame A.Frame E.After A.After");

    Find("Off")->SetActive(true);
    EXPECT_EQ(Probe::TakeJournal(), "Off.Create Off.Enable");
    Find("A")->Destroy();
    Find("E")->SetActive(false);
    game->engine.RunFrame(0, false);
    // E is disabled at once, but A still gets its whole frame before it goes. Off is destroyed
    // before its first Start and so gets no frame hook.
    EXPECT_EQ(Probe::TakeJournal(),
              "E.Disable A.Frame A.After A.Disable Off.Disable A.Destroy Off.Destroy");
}

TEST_F(Objects, AComponentSwitchedOffAndOnKeepsItsPlaceAndRunsOnce) {
    LoadTwo();
    a->SetEnabled(false);
    game->engine.RunFrame(0, false);
    a->SetEnabled(true);
    // Off and on again between two frames: an entry left over from before would run B twice, and
    // one added at the end must not upset the order.
    b->SetEnabled(false);
    b->SetEnabled(true);
    Probe::TakeJournal();
    game->engine.RunFrame(0, false);
    EXPECT_EQ(Probe::TakeJournal(), "A.Frame B.Frame A.After B.After");
}

TEST_F(Objects, AFaultEndsOneHookAndNamesTheObject) {
    LoadTwo();
    a->onFrame = [this] { a->other->Ring(); };
    StepFrames(2);
    // Two frames fail in the same way, but the fault is listed once.
    EXPECT_THAT(TakeFaults(), ElementsAre("A (Probe): used an empty or dead Ref<Probe>"));
    EXPECT_THAT(Probe::TakeJournal(), HasSubstr("B.Frame"));
}

TEST_F(Objects, ReferencesOutliveTheirTargetsSafely) {
    LoadTwo();
    a->object().KeepAcrossLoads();
    a->other = b;
    b->other = b; // a cycle must not keep it for ever
    b->health = -5;
    b->object().Destroy();
    // Destroyed, but alive until the frame ends.
    EXPECT_TRUE(b);
    for (int i = 0; i < 200; ++i) Object::Create("Litter")->Destroy();
    StepFrames();
    EXPECT_FALSE(a->other);
    EXPECT_TRUE(b.WasDestroyed());
    // The last state of a dead target can still be read, until the next load drops it.
    EXPECT_EQ(b.Last()->health, -5);

    const Ref<Object> sceneObject = Object::Create("Passing");
    Load("[{name: C}]", "Next");
    EXPECT_TRUE(a);
    EXPECT_FALSE(sceneObject);
    EXPECT_EQ(b.Last(), nullptr);
}

TEST_F(Objects, ACopyLinksToItsOwnPartsAndToTheSameStrangers) {
    Load(R"(
        - name: Original
          components:
            - Probe: {other: Stranger, objects: [Part], tuning: {home: .}, changed: {target: Part, call: Hit}}
          children: [{name: Part, components: [Probe]}]
        - {name: Stranger, components: [Probe]})");
    Probe::TakeJournal();
    const Ref<Probe> copy = Instantiate(*Find<Probe>("Original"), Vec3(1, 2, 3), Quat());
    // The copy keeps the name, and its parts are created and enabled before the call returns;
    // their Start is still to come.
    EXPECT_EQ(Probe::TakeJournal(), "Original.Create Original.Enable Part.Create Part.Enable");

    const Ref<Object> part = copy->object().Child(0);
    EXPECT_EQ(copy->objects.at(0), part);
    EXPECT_EQ(copy->tuning.home, &copy->object());
    EXPECT_EQ(copy->other, Find<Probe>("Stranger"));
    copy->changed(7.9f);
    // The call carries 7.9, of which 7 count: 100 - 7 = 93. The original's part stays at 100, so
    // the copied event points at the copy's own part.
    EXPECT_EQ(part->Get<Probe>()->health, 93);
    EXPECT_EQ(Find<Probe>("Original/Part")->health, 100);
}

TEST_F(Objects, MessagesReachTheirPartOfTheHierarchy) {
    Load(R"(
        - name: Top
          components: [Probe]
          children:
            - name: Middle
              components: [Probe]
              children: [{name: Low, components: [Probe]}, {name: Off, active: false, components: [Probe]}])");
    Probe::TakeJournal();
    const Ref<Object> middle = Find("Middle");
    EXPECT_EQ(middle->Send("Unheard"), 0);
    middle->SendUpwards("Ring");
    EXPECT_EQ(Probe::TakeJournal(), "Middle.Ring Top.Ring");
    // Broadcast goes down from the object itself and passes over the inactive child.
    middle->Broadcast("Ring");
    EXPECT_EQ(Probe::TakeJournal(), "Middle.Ring Low.Ring");
}

TEST_F(Objects, AnEventSurvivesListenersThatChangeItOrDie) {
    LoadTwo();
    int calls = 0;
    // Removes its own listener while the event is going through its list; the one after it must
    // still be called in that round.
    a->changed.Add(*a, [&](float) { a->changed.Remove(*a); });
    a->changed.Add(*b, [&](float) { ++calls; });
    a->changed(0);
    b->object().Destroy();
    StepFrames();
    a->changed(0);
    // One call from the first round; in the second, the listener's owner is dead.
    EXPECT_EQ(calls, 1);
}

TEST_F(Objects, TransformsComposeAndKeepTheirPlaceUnderANewParent) {
    Load("[{name: P, position: [10, 0, 0], yaw: 90, scale: 2, children: [{name: C, position: [0, "
         "0, 1]}]}]");
    Transform& child = Find("C")->transform();
    // The parent doubles the child's offset of 1 and its yaw turns +z to +x: 10 + 2 = 12.
    EXPECT_THAT(child.Position(), IsNear(Vec3(12, 0, 0), 1e-4f));
    Find("P")->transform().Move(kUp);
    child.object().SetParent({});
    // Without a parent, the local values are the world's, so the place, the turn and the doubled
    // size all move into the child.
    EXPECT_THAT(child.LocalPosition(), IsNear(Vec3(12, 1, 0), 1e-4f));
    EXPECT_THAT(child.Forward(), IsNear(kRight, 1e-4f));
    EXPECT_EQ(child.LocalScale(), Vec3(2));

    child.SetPosition(Vec3(std::nanf("")));
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("not finite")));
    // The bad position is refused and the former one stays.
    EXPECT_TRUE(IsFinite(child.Position()));
}

using Routines = Objects;

/// Counts once for each wait that ends, after doing `action`.
template <class W>
Routine Count(int& counter, std::function<W()> wait, std::function<void()> action = {}) {
    for (;;) {
        if (action) action();
        // The first count comes before any wait, so a caller who wants only the waits that ended
        // begins at -1. The functions are taken by value, because the coroutine outlives the
        // caller's temporaries.
        ++counter;
        co_await wait();
    }
}

Routine CountFrames(int& counter, std::function<void()> action = {}) {
    return Count<NextFrame>(
        counter, [] { return NextFrame(); }, std::move(action));
}

TEST_F(Routines, EachWaitFollowsItsOwnClock) {
    LoadTwo();
    int frames = -1, steps = -1, seconds = -1, realSeconds = -1;
    a->Start(CountFrames(frames));
    a->Start(Count<NextPhysicsStep>(steps, [] { return NextPhysicsStep(); }));
    a->Start(Count<Seconds>(seconds, [] { return Seconds(1); }));
    a->Start(Count<RealSeconds>(realSeconds, [] { return RealSeconds(1); }));
    Step(2);
    Time::SetScale(0);
    Step(1);
    // Frames and real time run on through the paused third second: 3 * 60 = 180 frames and 3 real
    // seconds. Physics and scaled time stop after two: 2 / 0.02 = 100 steps and 2 seconds.
    EXPECT_THAT((std::array{frames, steps, seconds, realSeconds}), ElementsAre(180, 100, 2, 3));
    a->StopAllRoutines();
}

TEST_F(Routines, OneThatEndsItselfFinishesItsStepAndTakesNoOther) {
    const std::vector<std::function<void()>> endings{
        [this] { a->StopRoutine("Count"); }, [this] { a->object().SetActive(false); },
        [this] { a->object().Destroy(); }, [this] { a->DestroyComponent(); }};
    for (const auto& end : endings) {
        LoadTwo();
        int count = 0;
        const RoutineHandle handle = a->Start("Count", CountFrames(count, [&] {
                                                  if (count == 2) end();
                                              }));
        a->SetEnabled(false); // which alone does not end it
        StepFrames(10);
        // The ending is called at a count of 2, and the rest of that step still raises it to 3.
        // Had the routine gone on, ten frames would have taken it further.
        EXPECT_EQ(count, 3);
        EXPECT_FALSE(handle.IsRunning());
    }
}

Routine Inner(Ref<Probe> probe) {
    probe->Note("In");
    // The reference was taken by value, so it is still there after the wait.
    co_await Seconds(0.5f);
    probe->other->Note("Out");
}

Routine Outer(Ref<Probe> probe) {
    for (int i = 0; i < 2; ++i) {
        Routine inner = Inner(probe);
        co_await std::move(inner);
    }
    probe->Note("Done");
}

TEST_F(Routines, InnerRoutinesCostNoFrameAndShareTheirFault) {
    LoadTwo();
    a->SetEnabled(false);
    b->SetEnabled(false);
    Probe::TakeJournal();
    a->other = b;
    a->Start(Outer(a));
    b->Start(Outer(b));
    Step(1);
    // B.Out is written by A's routine, whose other probe is B. After half a second A's next inner
    // routine begins in the same frame, so both rounds fit into one second. B's own routine has no
    // other probe, and the fault in its inner one ends the outer one too, so B.In comes once.
    EXPECT_EQ(Probe::TakeJournal(), "A.In B.In B.Out A.In B.Out A.Done");
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("B (Probe)")));
}

TEST_F(Routines, DelayedCallsSurviveSwitchingOffButNotTheirOwner) {
    LoadTwo();
    a->CallRepeating("Ring", 1, 0.5f);
    b->CallAfter("Ring", 1);
    a->object().SetActive(false);
    b->object().Destroy();
    StepFrames();
    Probe::TakeJournal();
    Step(1.6);
    // The repeated call comes after 1 and 1.5 seconds; the next would come at 2. B's single call
    // was due at 1 but died with B.
    EXPECT_EQ(Probe::TakeJournal(), "A.Ring A.Ring");
    a->CancelCalls("Ring");
    Step(1);
    EXPECT_EQ(Probe::TakeJournal(), "");
}

using SceneLoads = Objects;

TEST_F(SceneLoads, TheOldSceneGoesFirstAndTheNoticeComesBeforeStart) {
    LoadTwo();
    b->object().KeepAcrossLoads();
    Scenes::Loaded().Add(*b, [this](const SceneInfo& scene, LoadMode) { b->Note(scene.name); });
    Load("[{name: C, components: [Probe]}]", "Next");
    // A is gone before C is created, and B, which was kept, hears of the new scene when its
    // objects are enabled but not yet started.
    EXPECT_EQ(Probe::TakeJournal(), "A.Disable A.Destroy C.Create C.Enable B.Next C.Start");
}

TEST_F(SceneLoads, AnAsynchronousLoadProgressesAndCanBeHeldOrSuperseded) {
    LoadTwo();
    Content::Provide("scenes/Slow", "objects: [{name: S, components: [Probe]}]");
    Content::Provide("scenes/Overlay", "objects: [{name: O}]");
    const LoadHandle held = Scenes::LoadAsync("Slow");
    held->allowSceneActivation = false;
    StepFrames(3);
    EXPECT_THAT(held->progress, testing::AllOf(testing::Gt(0), testing::Lt(LoadOperation::kReady)));
    Step(1);
    // All is loaded, but the scene waits here for leave to start, however long that takes.
    EXPECT_EQ(held->progress, LoadOperation::kReady);

    Scenes::Load("Test");
    Scenes::Load("Overlay", LoadMode::Additive);
    Step(1);
    // The newer load ends the held one: it counts as done, though none of its objects was ever
    // created.
    EXPECT_TRUE(held->isDone);
    EXPECT_THAT(Probe::TakeJournal(), Not(HasSubstr("S.")));
    EXPECT_EQ(Scenes::Active().name, "Test");
    EXPECT_TRUE(FindObject("O"));
}

TEST_F(SceneLoads, AnUnknownOrBrokenSceneLeavesTheCurrentOne) {
    LoadTwo();
    Content::Provide("scenes/Broken", "objects: [{components: [Nonsense]}]");
    Scenes::Load("Nowhere");
    // The count is one past the last valid index. Like an unknown name, it is turned down without
    // a fault, whereas broken content reports one.
    Scenes::Load(Scenes::Count());
    StepFrames();
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    Scenes::Load("Broken");
    StepFrames();
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("Nonsense")));
    // The old scene is still there, so the new one's content must be found good before anything is
    // taken down.
    EXPECT_TRUE(a);
}

} // namespace
} // namespace cubeburst
