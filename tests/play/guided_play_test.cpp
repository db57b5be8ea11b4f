/*
 * Plays the tutorial, the two scripted levels and the horde level in the real scenes, and checks
 * the arrow, the markers and the hints that guide a new player. The tests about looks place the
 * player and turn the view by hand, run two frames so that the guide can react, and then measure
 * sizes or screen rectangles. The tests about play use the fixture's scripted player and wait for
 * a scene or an object to appear. OnScreen and Drawn turn what is drawn into rectangles that can
 * be tested for overlap.
 */
#include "support/guided_play.h"

#include "enemies/stats.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/placement.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/ui/hud/ui_game_play.h"
#include "frame/ui/ui_manager.h"
#include "levels/guided/hints.h"
#include "levels/guided/tutorial_manager.h"
#include "levels/horde/horde_mode.h"
#include "levels/results/result_screen_controller.h"
#include "player/input/joystick.h"

namespace cubeburst {
namespace {

class GuidedPlay : public GuidedPlayTest {
protected:
    bool Reaches(std::string_view scene) {
        // Waits for the loading screen to go as well, since the scene's name can change while it
        // still covers the view.
        return StepUntil([&] {
            return SceneManagement::Name() == scene && !Find("Loading Screen")->IsActive();
        });
    }
};

TEST_F(GuidedPlay, TheFirstLaunchTeachesByKeysOrTouchAndTheNextGoesToTheMenu) {
    for (const bool touch : {false, true}) {
        options.touch = touch;
        // Cleared on each pass, or the second would find the tutorial already passed. The controls
        // are chosen before Launch, which starts the game with these options.
        Preferences::SetInt(Pref::kTutorial, 0);
        Launch();
        ASSERT_TRUE(FinishTutorial()) << "touch: " << touch;
        EXPECT_FALSE(UIManager::instance->isTutorial);
        Launch();
        EXPECT_TRUE(Reaches("Menu"));
    }
}

TEST_F(GuidedPlay, TheArrowFacesTheEyeAtEveryBearingAndMakesWayForItsTarget) {
    Play("Tutorial");
    Find("Arrow")->SetActive(true);
    const Transform& head = Find("Arrow/Head")->transform();
    const Vec3 fullSize = head.LocalScale();
    // Turns and tilts away from the target's middle. The arrow rides this far below the middle
    // of the view, so that the first look puts the target right behind it.
    const float ridesBelow = std::atan2(0.19f, 0.62f) * kRadToDeg;
    const struct {
        float bearing, pitch;
    } looks[] = {{0, ridesBelow}, {0, 0},   {30, 0},   {90, 0}, {150, 0},
                 {180, 0},        {-90, 0}, {-30, 50}, {0, -60}};
    for (const auto& look : looks) {
        const Vec3 eye = Camera::Main()->transform().Position();
        // Aims half a unit above the target's position, which stands for its middle here.
        const Vec3 line = Find("First")->transform().Position() + kUp * 0.5f - eye;
        // The look keeps the target's own elevation and adds the row's pitch, so {90, 0} turns a
        // quarter circle aside without tilting away, and {0, -60} looks 60 degrees below the
        // target.
        const float tilt = std::asin(Normalized(line).y) + look.pitch * kDegToRad;
        Look(Normalized(AngleAxis(look.bearing, kUp) * Flat(line)) * std::cos(tilt) +
             kUp * std::sin(tilt));
        StepFrames(2);
        SCOPED_TRACE(testing::Message() << "bearing " << look.bearing << ", pitch " << look.pitch);
        // Comparing floats for equality works here because the row holds an unchanged copy of the
        // same value.
        if (look.pitch == ridesBelow) {
            EXPECT_LT(head.LocalScale().x, fullSize.x * 0.1f) << "it would hide its target";
            continue;
        }
        EXPECT_GT(head.LocalScale().x, fullSize.x * 0.9f);
        // The camera is read again after the frames have run, so the angle is measured from where
        // the eye is now.
        const Vec3 toEye = Normalized(Camera::Main()->transform().Position() - head.Position());
        // Above 0.5 means within 60 degrees of facing the eye. The absolute value lets either side
        // of the flat head count.
        EXPECT_GT(std::abs(Dot(head.Up(), toEye)), 0.5f) << "seen edge-on";
        const Vec3 pointed = head.Forward();
        // Compares only the level directions, and only asks that the head point less than 90
        // degrees away from the target.
        EXPECT_GT(Dot(Flat(pointed), Flat(line)), 0) << "pointing away";
    }
}

/// The pixels that the corners of a box reach on the screen, all of them ahead of the eye.
Rect OnScreen(const Bounds& box) {
    const Camera& eye = *Camera::Main();
    // Starting from infinities the wrong way round lets the first corner set both ends.
    Vec2 low(kInfinity), high(-kInfinity);
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the number choose the low or high side on x, y and z: corner 5, binary
        // 101, takes the high x, low y and high z.
        const Vec3 point = eye.WorldToScreenPoint(
            glm::mix(box.min, box.max, Vec3(corner & 1, (corner >> 1) & 1, corner >> 2)));
        // A corner behind the eye would project to a meaningless place on the screen and spoil the
        // rectangle.
        EXPECT_GT(point.z, eye.nearClip);
        low = glm::min(low, Vec2(point));
        high = glm::max(high, Vec2(point));
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Bounds Drawn(const Object& object) {
    const auto parts = object.GetAllInChildren<MeshRenderer>();
    // Begins with the first part rather than an empty box, so the result covers nothing but drawn
    // parts. An object without a MeshRenderer fails at at(0).
    Bounds box = parts.at(0)->WorldBounds();
    for (const auto& part : parts) {
        box.Include(part->WorldBounds());
    }
    return box;
}

TEST_F(GuidedPlay, TheArrowNeverCoversItsTargetNearOrFar) {
    const struct {
        const char *scene, *target;
    } targets[] = {{"Tutorial", "First"}, {"Level1", "Stray"}, {"Level1", "Deserter"}};
    const float ridesBelow = std::atan2(0.19f, 0.62f) * kRadToDeg;
    for (const auto& target : targets) {
        Play(target.scene);
        // The arrow may still be hidden when the scene starts, so inactive objects are searched
        // too.
        const Ref<TutorialArrow> arrow = FindFirst<TutorialArrow>(Search::IncludeInactive);
        const Ref<Object> foe = Find(target.target);
        Switch(foe, true);
        // Points the arrow at this foe by its place in the list. A foe that is not listed would
        // give an index one past the end.
        arrow->CurObj = static_cast<int>(
            std::ranges::find(arrow->ObjectsToPointAt, Ref<Transform>(&foe->transform())) -
            arrow->ObjectsToPointAt.begin());
        const Transform& head = Find("Arrow/Head")->transform();
        const Vec3 fullSize = head.LocalScale();
        for (const float away : {1.3f, 2.f, 3.5f, 6.f, 12.f, 25.f}) {
            // Looking at its middle, lower, higher, and with it right behind the arrow: degrees
            // up from its middle.
            for (const float tilt : {0.f, -12.f, 12.f, ridesBelow}) {
                SCOPED_TRACE(testing::Message()
                             << target.target << " " << away << " m away, tilt " << tilt);
                // Measured anew for each look, as the foe may have moved during the frames of the
                // last one.
                const Vec3 middle = Drawn(*foe).Center();
                StandAt(Flat(middle) + kForward * away + kUp * (foe->transform().Position().y));
                const Vec3 line = middle - Camera::Main()->transform().Position();
                // The tilt is added to the foe's own elevation, so 0 looks straight at its middle,
                // 12 above it and -12 below it.
                const float up = std::asin(Normalized(line).y) + tilt * kDegToRad;
                Look(Normalized(Flat(line)) * std::cos(up) + kUp * std::sin(up));
                arrow->object().SetActive(true); // the tutorial shows it with its first foe
                StepFrames(2);
                // A head shrunk to 1% or less of its size counts as hidden even while it is
                // active.
                const bool shown =
                    head.object().IsActive() && head.LocalScale().x > fullSize.x * 0.01f;
                if (shown) {
                    const Rect overlap =
                        Intersection(OnScreen(head.object().Get<MeshRenderer>()->WorldBounds()),
                                     OnScreen(Drawn(*foe)));
                    // The rectangles are apart, or only touch, as soon as one side of their
                    // intersection is not above zero.
                    EXPECT_TRUE(overlap.width <= 0 || overlap.height <= 0) << "it covers it";
                }
                // Right behind the arrow the foe must make it vanish. Looking straight at a foe 12
                // or 25 m away it must stay almost full size, so always hiding would not pass.
                // Nearer than that, shrinking is allowed as long as nothing is covered.
                if (tilt == ridesBelow) {
                    EXPECT_FALSE(shown);
                } else if (tilt == 0 && away >= 12) {
                    EXPECT_GT(head.LocalScale().x, fullSize.x * 0.9f) << "it hides for nothing";
                }
            }
        }
    }
}

TEST_F(GuidedPlay, AMarkerShrinksAwayAsTheEyeComesNear) {
    Play("Level1");
    const Transform& tip = Find("Gun/Marker/Tip")->transform();
    const Vec3 under = Find("Gun")->transform().Position();
    Find("Gun/Marker")->SetActive(true);
    const struct {
        float away, atMost, atLeast; // of its size
    } rows[] = {{12, 1, 0.99f}, {3, 0.6f, 0.1f}, {0.5f, 0.01f, 0}};
    for (const auto& row : rows) {
        StandAt(under - kForward * row.away);
        StepFrames(2);
        const float size = Length(tip.LocalScale());
        SCOPED_TRACE(testing::Message() << row.away << " m away");
        // 40 m is far enough to serve as the full size, which each row measures again after its
        // own distance.
        StandAt(under - kForward * 40.f);
        StepFrames(2);
        const float full = Length(tip.LocalScale());
        EXPECT_LE(size, full * row.atMost);
        EXPECT_GE(size, full * row.atLeast);
    }
}

TEST_F(GuidedPlay, ThePauseKeyPausesTheTutorialAndOnlyItsOwnSkipEndsItForGood) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "keys");
        Play("Tutorial", touch ? Controls::Touch : Controls::Keys);
        Step(1);
        // Remembered so that pausing and resuming can be shown to leave the saved progress alone.
        const int tutorial = Preferences::GetInt(Pref::kTutorial);
        touch ? Click("Pause Button") : TapKey("P");
        EXPECT_EQ(Time::Scale(), 0);
        EXPECT_TRUE(Find("Pause")->IsActive());
        // The key resumes under both kinds of control, even where the pause began with the button.
        TapKey("P");
        Step(1);
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_TRUE(TutorialManager::isOn());
        EXPECT_EQ(Preferences::GetInt(Pref::kTutorial), tutorial);

        touch ? Click("Skip") : TapKey("K");
        EXPECT_TRUE(Reaches("Menu"));
        // Only the skip may write this value; after the pause the preference was still the old
        // one.
        EXPECT_EQ(Preferences::GetInt(Pref::kTutorial), Pref::kTutorialPassed);
    }
}

TEST_F(GuidedPlay, APraiseForAStreakStandsClearOfEveryHintAndOverThemWhileItPops) {
    Play("Tutorial");
    const Ref<Object> praise = Find("Kill Streak");
    praise->SetActive(true);
    Step(0.5); // past its pop
    // Measured once its pop is over, so this is the size at which it rests. Overlap during the pop
    // is allowed, and the sort order below decides what is on top.
    const Rect praised = Placement::Of(*praise).ScreenRect();
    const auto hints = FindAll<TextOrImageFader>(Search::IncludeInactive);
    // Keeps the loop from passing with few or no hints found.
    ASSERT_GE(hints.size(), 8u);
    for (const Ref<TextOrImageFader>& hint : hints) {
        hint->object().SetActive(true);
        Step(0.4); // past its own pop
        const Rect card = Placement::Of(*hint->object().FindChild("Card")).ScreenRect();
        EXPECT_EQ(Intersection(praised, card).height, 0) << hint->object().name;
        // Hidden again so that each hint is measured without the others.
        hint->object().SetActive(false);
    }
    EXPECT_GT(praise->GetInParents<Canvas>()->sortOrder,
              hints.front()->GetInParents<Canvas>()->sortOrder);

    const Ref<Object> headshot = Find("Headshot Canvas");
    headshot->SetActive(true);
    Step(0.3);
    const Rect headshotPraised = Placement::Of(*headshot->FindChild("Praise")).ScreenRect();
    for (const Rect shown : {praised, Placement::Of(*Find("Crosshair")).ScreenRect()}) {
        // The streak's rectangle from above is compared again, so both kinds of praise can be read
        // when one shot earns them together.
        EXPECT_EQ(Intersection(shown, headshotPraised).height, 0)
            << "a headshot that makes a streak is praised clear of it and of the crosshair";
    }
}

TEST_F(GuidedPlay, AHintThatTakesThePlaceOfOneFadingOutShowsAlone) {
    Play("Level1");
    const auto shown = [] {
        return std::ranges::count_if(FindAll<TextOrImageFader>(),
                                     [](const auto& hint) { return hint->object().IsActive(); });
    };
    Step(Director::kStagePause);
    Drive("mouse 150 0");
    ASSERT_TRUE(StepUntil([] { return Find("Move Hint")->IsActive(); }));
    Steer({0, 1});
    // Steps frame by frame, because two hints might share the screen for only a moment. 600 frames
    // is the limit, and the checks after the loop tell whether the gun hint ever came.
    for (int frame = 0; frame < 600 && !Find("Gun Hint")->IsActive(); ++frame) {
        StepFrames();
        ASSERT_LE(shown(), 1) << "frame " << frame;
    }
    EXPECT_TRUE(Find("Gun Hint")->IsActive());
    EXPECT_FALSE(Find("Move Hint")->IsActive());
}

TEST_F(GuidedPlay, BothScriptedLevelsArePlayedToTheirResultScreens) {
    for (const char* level : {"Level1", "Level2"}) {
        Play(level);
        const testing::AssertionResult played = PlayScriptedLevel();
        EXPECT_TRUE(played);
        // The && skips the wait for a result screen when the level itself was not played through.
        EXPECT_TRUE(
            played &&
            StepUntil([] { return static_cast<bool>(FindFirst<ResultScreenController>()); }, 15));
    }
}

TEST_F(GuidedPlay, Level1sFirstDogsBiteButLeaveTimeToLearnTheBow) {
    Play("Level1");
    ASSERT_TRUE(PlayScriptedLevel("Shoot"));
    // A new player who lands no shot at all, standing at the gate as they come
    const float before = Player().hitPoints;
    // Two bounds on the same 16 seconds: more than 10 points must be lost, so that there is a
    // fight, yet more than 60 must remain for a player who never hits.
    Step(16);
    EXPECT_LT(Player().hitPoints, before - 10) << "no fight";
    EXPECT_GT(Player().hitPoints, 60);
}

TEST_F(GuidedPlay, LeavingAScriptedLevelEarlyLeavesTheHudWhole) {
    for (const char* level : {"Level1", "Level2"}) {
        Play(level);
        // Loading an empty scene leaves the level in the middle of its script, before it reaches
        // its own end.
        Load("[]");
        const UIGamePlay& hud = *UIManager::instance->gameplay;
        // IsActiveSelf reads each part's own switch, so a hidden parent does not affect the
        // answer.
        EXPECT_TRUE(hud.joystick()->object().IsActiveSelf() && hud.firePanel()->IsActiveSelf() &&
                    UIManager::instance->crouchButton->IsActiveSelf())
            << level;
    }
}

TEST_F(GuidedPlay, NoHordeWaveEndsEarlyAndTheTenthLeadsBackToTheMenu) {
    Play("HordeLevel");
    // Off while the waves run, and expected back once the result is up.
    EXPECT_FALSE(Find("radar_panel")->IsActiveSelf());
    const Ref<Object> result = Find("Champion");
    const auto horde = FindFirst<ABTest_HordeModeManager>();
    std::vector<int> fallen(ABTest_HordeModeManager::kWaves);
    for (int second = 0; second < 600 && !result->IsActive(); ++second) {
        Step(1);
        for (const Ref<Object>& enemy : Enemies()) {
            const Ref<Stats> stats = enemy->Get<Stats>();
            // Counted before the damage, and a body already dead adds 0, so an enemy that is still
            // listed a second later is not counted twice.
            fallen[horde->currentWave] += stats->Alive();
            stats->Damage(stats->Health());
        }
    }
    // Each wave must have brought its whole number of enemies. One that ended early would leave
    // its own entry short, which a single total might hide.
    EXPECT_EQ(fallen, horde->wavesNumberOfTotalEnemies);
    EXPECT_TRUE(Find("radar_panel")->IsActiveSelf());
    Step(0.5);
    // Half a second after the result, the panel's message must have shrunk away completely.
    EXPECT_EQ(Find("horde_wave_panel/Message")->transform().LocalScale().x, 0)
        << "the tenth wave's message is not left behind the result";
    TapKey("Return");
    EXPECT_TRUE(Reaches("Menu"));
}

} // namespace
} // namespace cubeburst
