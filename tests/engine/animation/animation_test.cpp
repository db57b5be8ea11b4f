/*
 * Plays clips, state machines and tweens on one small figure and compares poses, calls and states
 * with values worked out by hand. SetUp loads the figure afresh for each test, with clips of
 * simple numbers, so that a pose can be read off the time played. MotionDiary sits on the same
 * figure and collects what events, state changes and finished tweens tell it as one string, so a
 * single comparison checks both their number and their order.
 */
#include "engine/animation/animation.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/content/formats.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

/// Writes down what clips and state machines tell it.
class MotionDiary : public StateBehaviour {
    DECLARE_COMPONENT(MotionDiary, StateBehaviour);

public:
    std::string entries;
    // Written by name, by a clip's track and by tweens, to show that plain fields can be animated
    // as joints can.
    float glow = 0;

    void Note(std::string_view entry) { entries += entry; }

private:
    // The state Opening lists MotionDiary among its behaviours, and these marks end up in the
    // figure's own diary, next to the notes.
    void OnStateEnter(Animator&) override { Note("<"); }
    void OnStateExit(Animator&) override { Note(">"); }
};

// Makes the field and the operation known by name; the track MotionDiary.glow and the events that
// call Note depend on it.
COMPONENT(MotionDiary) {
    FIELDS(glow);
    OPERATIONS(Note);
}

class AnimationTest : public SceneTest {
protected:
    void SetUp() override {
        // Positions and rotations in tracks are added to the rest pose, while scale 3 means three
        // times the size. The clip lift also has a track for a Tail that the figure lacks, and it
        // must play all the same.
        Load(R"(
          - name: Figure
            children: [{name: Arm, position: [1, 0, 0], yaw: 90}, {name: Leg}]
            components:
              - MotionDiary
              - Animation:
                  clips:
                    lift: {ease: Linear, tracks: {Arm.position: {1: [0, 1, 0]}, Tail.scale: 2}}
                    aim: {wrap: Loop, tracks: {Arm.rotation: [0, 45, 0], MotionDiary.glow: 4}}
                    walk:
                      wrap: Loop
                      tracks: {Arm.position: [0, -1, 0], Leg.position: {swing: [0, 0, 2]}}
                      events: {0: {call: Note, with: L}, 0.5: {call: Note, with: R}}
                      length: 1
              - Animator:
                  controller:
                    on: {reset: Shut}
                    states:
                      Shut: {on: {open: Opening}}
                      Opening: {clip: {tracks: {scale: {0.5: 3}}}, next: Open, behaviours: [MotionDiary]}
                      Open: {clip: {tracks: {scale: 3}}, if: {done: Shut}}
        )");
        figure = Find("Figure");
        animation = figure->Get<Animation>();
        animator = figure->Get<Animator>();
        diary = figure->Get<MotionDiary>();
    }

    Transform& Joint(std::string_view name) { return figure->FindChild(name)->transform(); }
    float ArmHeight() { return Joint("Arm").LocalPosition().y; }

    Ref<Object> figure;
    Ref<Animation> animation;
    Ref<Animator> animator;
    Ref<MotionDiary> diary;
};

// Allows for about two frames of 1/60 second at a speed of one unit a second.
constexpr float kClose = 0.04f;

TEST_F(AnimationTest, AClipOffsetsTheRestPoseAndThenLeavesItsLastPoseAlone) {
    animation->Play("lift");
    // An unknown name must leave the clip that is playing alone.
    animation->Play("unknown");
    Step(0.5f);
    EXPECT_LT(Distance(Joint("Arm").LocalPosition(), Vec3(1, 0.5f, 0)), kClose);
    EXPECT_NEAR(animation->State("lift").NormalizedTime(), 0.5f, kClose);
    // The total of 1.1 seconds runs past the end, and the arm must stop at exactly 1.
    Step(0.6f);
    EXPECT_FALSE(animation->IsAnyPlaying());
    EXPECT_EQ(ArmHeight(), 1);

    // A finished clip no longer writes to the joint, so a height set by hand stays.
    Joint("Arm").SetLocalPosition({0, 7, 0});
    Step(0.1f);
    EXPECT_EQ(ArmHeight(), 7);
}

TEST_F(AnimationTest, WrapModesAndSpeedDecideThePose) {
    struct Case {
        WrapMode wrap;
        float start, speed, height;
        bool playing;
    };
    // After 1.25 seconds a loop stands at 0.25, or at 0.75 when run backwards, and a ping-pong has
    // come back to 0.75. Once from the end at half speed backwards gives 1 - 0.625 = 0.375; at
    // full speed it reaches 0 and stops.
    for (const Case& c : {Case{WrapMode::Loop, 0, 1, 0.25f, true},
                          {WrapMode::Loop, 0, -1, 0.75f, true},
                          {WrapMode::PingPong, 0, 1, 0.75f, true},
                          {WrapMode::ClampForever, 0, 1, 1, true},
                          {WrapMode::Once, 1, -0.5f, 0.375f, true},
                          {WrapMode::Once, 1, -1, 0, false}}) {
        SCOPED_TRACE(NameOf(c.wrap) + " at " + std::to_string(c.speed));
        AnimationState& lift = animation->State("lift");
        lift.wrapMode = c.wrap;
        lift.speed = c.speed;
        // The state is shared by the cases, so each sets its own start, and Play must keep it.
        lift.SetNormalizedTime(c.start);
        animation->Play("lift");
        Step(1.25f);
        EXPECT_NEAR(ArmHeight(), c.height, kClose);
        EXPECT_EQ(lift.IsPlaying(), c.playing);
    }
}

TEST_F(AnimationTest, ACrossFadeEndsOnTimeEvenWhenAskedForEveryFrame) {
    animation->Play("walk");
    for (int frame = 1; frame <= 32; ++frame) {
        // Asking again for a fade that is under way must not restart it, or it would not end.
        // Frame 15 is half way through the 0.5 seconds: the arm is between -1 and 0, and glow
        // between 0 and 4. By frame 32 the fade is over.
        animation->CrossFade("aim", 0.5f);
        StepFrames();
        if (frame != 15) continue;
        EXPECT_NEAR(ArmHeight(), -0.5f, kClose);
        EXPECT_NEAR(diary->glow, 2, kClose);
    }
    EXPECT_FALSE(animation->IsPlaying("walk"));
    EXPECT_EQ(ArmHeight(), 0);
    // The rest yaw of 90 plus the clip's 45.
    EXPECT_NEAR(Joint("Arm").LocalEulerAngles().y, 135, kClose);
}

TEST_F(AnimationTest, AHigherLayerTakesOnlyItsOwnJointsAndGivesThemBack) {
    // Puts walk below lift. While lift plays it owns the arm, but the leg, which it has no track
    // for, still follows walk; once lift has ended, the arm returns to walk's -1.
    animation->State("walk").layer = -1;
    animation->Play("walk");
    animation->Play("lift");
    Step(0.25f);
    EXPECT_NEAR(ArmHeight(), 0.25f, kClose);
    EXPECT_NEAR(Joint("Leg").LocalPosition().z, 2, kClose);
    Step(1.25f);
    EXPECT_EQ(ArmHeight(), -1);
}

TEST_F(AnimationTest, EventsComeOnceALapAndWaitOutAPause) {
    animation->Play("walk");
    // L falls at 0, 1 and 2 seconds and R at 0.5 and 1.5, which makes LRLRL.
    Step(2.2f);
    Time::SetScale(0);
    Step(1);
    EXPECT_EQ(diary->entries, "LRLRL");
    // In real time the clip runs on although the game is paused, from 2.2 to 2.7, and passes the R
    // at 2.5.
    animation->realTime = true;
    Step(0.5f);
    EXPECT_EQ(diary->entries, "LRLRLR");
}

TEST_F(AnimationTest, AStateMachineFollowsTriggersClipEndsAndFlags) {
    animator->SetTrigger("open");
    // Half way through the half-second clip from scale 1 to 3.
    Step(0.25f);
    EXPECT_EQ(animator->StateName(), "Opening");
    EXPECT_NEAR(figure->transform().LocalScale().x, 2, kClose);
    Step(0.5f);
    EXPECT_EQ(animator->StateName(), "Open");
    // Shut has no clip, so the figure goes back to its rest size.
    animator->SetFlag("done", true);
    Step(0.1f);
    EXPECT_EQ(animator->StateName(), "Shut");
    EXPECT_EQ(figure->transform().LocalScale().x, 1);
    EXPECT_EQ(diary->entries, "<>");
}

TEST_F(AnimationTest, AStateMachineStartsAfreshAfterBeingSwitchedOff) {
    animator->Play("Open");
    Step(0.1f);
    ASSERT_TRUE(animator->IsInState("Open"));
    // Open does not listen to this trigger, so it is still pending when the figure goes off. If it
    // outlived that, Shut would go on to Opening at once.
    animator->SetTrigger("open");
    figure->SetActive(false);
    Step(0.1f);
    figure->SetActive(true);
    Step(0.1f);
    EXPECT_EQ(animator->StateName(), "Shut");
    EXPECT_EQ(figure->transform().LocalScale().x, 1);
}

TEST_F(AnimationTest, ANewTweenTakesOverAndOnlyItArrives) {
    Tween::Number(*diary, "glow", 10, 1).Add(*diary, [&] { diary->Note("old"); });
    Tween::LocalPosition(Joint("Leg"), {0, 0, 4}, 1, Ease::BounceOut);
    Step(0.5f);
    // Starts from where the first tween stood, at about 5, so half way to 1 it is at 3. The first
    // one's callback must not come any more, while the leg's tween goes on undisturbed.
    Tween::Number(*diary, "glow", 1, 1).Add(*diary, [&] { diary->Note("new"); });
    Step(0.5f);
    EXPECT_NEAR(diary->glow, 3, kClose);
    Step(0.6f);
    EXPECT_EQ(diary->glow, 1);
    EXPECT_EQ(diary->entries, "new");
    EXPECT_EQ(Joint("Leg").LocalPosition().z, 4);
}

TEST_F(AnimationTest, MistakesInDocumentsAreRefused) {
    // One mistake each: a misspelt property, a misspelt track option, a text where a value should
    // be, an event that is no call, and a key beyond the clip's length.
    for (const char* clip : {"tracks: {Arm.rotaton: 1}", "tracks: {scale: {swng: 1}}",
                             "tracks: {Animation.autoPlay: a}", "events: {0: Nte}",
                             "{length: 1, tracks: {scale: {2: 1}}}"}) {
        EXPECT_THROW(Clip::Load(ParseYaml(clip, "clip")), ContentError) << clip;
    }
    // A next state that does not exist, and a behaviour that is a component of another kind.
    for (const char* machine :
         {"states: {A: {next: B}}", "states: {A: {behaviours: [Animation]}}"}) {
        EXPECT_THROW(StateMachine::Load(ParseYaml(machine, "machine")), ContentError) << machine;
    }
}

} // namespace
} // namespace cubeburst
