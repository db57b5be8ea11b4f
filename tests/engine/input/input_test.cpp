/*
 * Feeds made-up keyboard, mouse, controller and touch events to the input system and reads back
 * what the game would see. Events are queued first and take effect when a frame is stepped, so
 * each test pushes, steps, then asks. Button, axis and hint names come from the game's own
 * bindings, so changing those can break these tests. The last test inspects the bindings
 * themselves without sending any events.
 */
#include "engine/content/asset.h"
#include "engine/input/bindings.h"
#include "engine/input/cursor_release.h"
#include "engine/scene/engine.h"
#include "support/devices.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

using namespace Devices;
using InputTest = SceneTest;

TEST_F(InputTest, TwoTapsWithinOneFrameAreBothSeen) {
    // All four changes arrive before a single frame has run. They are handed out one per frame, as
    // down, up, down, up, since merging them would lose both taps.
    for (const bool down : {true, false, true, false}) Key("Space", down);
    for (const bool down : {true, false, true, false}) {
        StepFrames(1);
        EXPECT_EQ(Input::Pressed("Jump"), down);
        EXPECT_EQ(Input::Held("Jump"), down);
    }
}

TEST_F(InputTest, AButtonGoesDownOnceHoweverManyOfItsKeysDo) {
    Key("Space", true);
    StepFrames(1);
    // Space and the controller's A both work Jump. The second one going down keeps it held but is
    // no new press.
    Pad("a", 1);
    StepFrames(1);
    EXPECT_TRUE(Input::Held("Jump"));
    EXPECT_FALSE(Input::Pressed("Jump"));
    // A misspelt name throws instead of quietly reading as not held.
    EXPECT_THROW(Input::Held("Jmup"), ContentError);
}

TEST_F(InputTest, AxesCountRightAndUpAsPositive) {
    Key("A", true);
    // The stick reports down as positive, so -0.4 is a push upwards and reads as +0.4.
    Pad("lefty", -0.4f);
    Pad("back", 1);
    Pad("dpdown", 1);
    MoveMouse({5, 5}, {10, 0});
    // Both moves fall in one frame and add up to (20, -20), hence axes equal in size and opposite
    // in sign.
    MoveMouse({5, 5}, {10, -20});
    StepFrames(1);
    EXPECT_EQ(Input::Axis("Horizontal"), -1);
    EXPECT_EQ(Input::Axis("Joystick Move Y"), 0.4f);
    EXPECT_EQ(Input::Axis("Xbox Dpad Y"), -1);
    EXPECT_GT(Input::Axis("Mouse X"), 0);
    EXPECT_EQ(Input::Axis("Mouse Y"), -Input::Axis("Mouse X"));
    StepFrames(1);
    // Mouse movement counts for the frame it arrived in; without the reset the view would keep
    // turning.
    EXPECT_EQ(Input::Axis("Mouse X"), 0);
}

TEST_F(InputTest, LosingTheFocusOrTheControllerLetsGo) {
    Key("W", true);
    Pad("righttrigger", 1);
    FingerDown(0, {5, 5});
    StepFrames(1);
    EXPECT_EQ(Input::Hint("Fire"), "LMB");
    // Only what the controller held is let go: Fire ends, while W on the keyboard still holds
    // Forward.
    Input::Push({.kind = DeviceEvent::Kind::PadRemoved});
    StepFrames(1);
    EXPECT_FALSE(Input::Held("Fire"));
    EXPECT_TRUE(Input::Held("Forward"));

    Engine::Current().SetFocus(false);
    StepFrames(1);
    EXPECT_FALSE(Input::Held("Forward"));
    // A touch cut off by losing the focus ends as Cancelled, so it can be told apart from a finger
    // lifted on purpose.
    EXPECT_EQ(Input::Touches().at(0).phase, Touch::Phase::Cancelled);
}

TEST_F(InputTest, InTouchModeTheMouseIsOnlyAFinger) {
    Input::SetTouchMode(true);
    Input::SetCursorCaptured(true);
    MoveMouse({30, 40}, {});
    Key("MouseLeft", true);
    MoveMouse({50, 40}, {20, 0});
    StepFrames(1);
    EXPECT_FALSE(Input::IsCursorCaptured());
    EXPECT_FALSE(Input::Held("Fire"));
    EXPECT_EQ(Input::Axis("Mouse X"), 0);
    // The press at (30, 40) becomes a finger that starts there, and the move to (50, 40) gives it
    // a delta of (20, 0).
    EXPECT_EQ(Input::Touches().at(0).start, Vec2(30, 40));
    EXPECT_EQ(Input::Touches().at(0).delta, Vec2(20, 0));
}

TEST_F(InputTest, APopUpFreesTheCursorAndTurnsCrouchIntoBack) {
    Input::SetCursorCaptured(true);
    // The same click and B press are made without and then with a pop-up. Without it the click
    // fires; with it the click goes to the pointer and B means back.
    for (const bool popUp : {false, true}) {
        if (popUp) Object::Create("Pop-up")->Add<CursorRelease>();
        Key("MouseLeft", true);
        Pad("b", 1);
        StepFrames(1);
        EXPECT_EQ(Input::IsCursorCaptured(), !popUp);
        EXPECT_EQ(Input::Held("Fire"), !popUp);
        EXPECT_EQ(Input::PointerPressed(), popUp);
        EXPECT_EQ(Input::BackPressed(), popUp);
        EXPECT_EQ(Input::Hint("Fire"), "RT");
        // Both are let go and a frame is stepped so that the next round starts with fresh presses.
        Key("MouseLeft", false);
        Pad("b", 0);
        StepFrames(1);
    }
}

TEST_F(InputTest, AChordNeedsItsModifierWhichActsAloneOnlyWhenLetGoWithoutAChord) {
    Pad("back", 1);
    Pad("rightx", 1); // steering makes no chord
    StepFrames(1);
    // Back alone does nothing while held, because a chord may still follow.
    EXPECT_FALSE(Input::BackPressed());
    Pad("y", 1);
    StepFrames(1);
    EXPECT_TRUE(Input::Pressed("Help"));
    EXPECT_FALSE(Input::Held("Use"));
    EXPECT_EQ(Input::Hint("Help"), "Back+Y");
    Pad("back", 0);
    StepFrames(1);
    EXPECT_FALSE(Input::BackPressed()) << "it made a chord";
    EXPECT_FALSE(Input::Held("Help"));
    // Y is still down when Back is released, so it returns to its plain meaning, Use.
    EXPECT_TRUE(Input::Held("Use"));
    Pad("y", 0);

    // A lone tap of Back acts on release and for one frame only, whether or not the stick is being
    // pushed.
    for (const bool steering : {false, true}) {
        Pad("back", 1);
        Pad("leftx", steering ? 1.f : 0.f);
        StepFrames(1);
        EXPECT_FALSE(Input::BackPressed());
        Pad("back", 0);
        StepFrames(1);
        EXPECT_TRUE(Input::BackPressed());
        StepFrames(1);
        EXPECT_FALSE(Input::BackPressed());
    }
}

TEST_F(InputTest, TheControllerDoesAllThatThePlayerDoesWithEachInputOnce) {
    const Asset<InputBindings> bindings = Asset<InputBindings>::Load("input");
    // The stick steers and menus have their own. Number keys pick what the shoulder buttons step
    // through, F is a second fire key, the plain pause has the controller's pause menu in its
    // place, and the tester's panel is for developers.
    const auto leftOut = [](std::string_view name) {
        return name.starts_with("Select Weapon ") || name == "Fire Key" || name == "Pause" ||
               name == "Tester Panel";
    };
    const auto elsewhere = [](std::string_view name) {
        static const std::set<std::string_view> steered = {"Left", "Right", "Forward", "Back"};
        return steered.contains(name) || name.starts_with("Menu ") || name.ends_with(" Page") ||
               name == "Back Key";
    };
    // Maps each controller input's label to the action that claimed it.
    std::map<std::string, std::string> actionOf;
    for (const auto& [name, button] : bindings->buttons) {
        if (elsewhere(name) || button.keys.empty() || leftOut(name)) continue;
        SCOPED_TRACE(name);
        // An action with a key but no controller input stops the test here.
        ASSERT_FALSE(button.pad.empty());
        for (const PadName& pad : button.pad) {
            // emplace leaves an existing entry alone, so on a clash other still names the action
            // that had the input first.
            const auto [other, fresh] = actionOf.emplace(bindings->Label(pad), name);
            EXPECT_TRUE(fresh) << "also " << other->second;
        }
    }
    // Guards against the filters above skipping so much that the loop proves nothing.
    EXPECT_GE(actionOf.size(), 25u);
}

} // namespace
} // namespace cubeburst
