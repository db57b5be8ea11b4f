#include "engine/input/cursor_release.h"
#include "engine/scene/engine.h"
#include "support/devices.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

using namespace Devices;
using InputTest = SceneTest;

TEST_F(InputTest, TwoTapsWithinOneFrameAreBothSeen) {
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
    Pad("a", 1);
    StepFrames(1);
    EXPECT_TRUE(Input::Held("Jump"));
    EXPECT_FALSE(Input::Pressed("Jump"));
    EXPECT_THROW(Input::Held("Jmup"), ContentError);
}

TEST_F(InputTest, AxesCountRightAndUpAsPositive) {
    Key("A", true);
    Pad("lefty", -0.4f);
    Pad("dpdown", 1);
    MoveMouse({5, 5}, {10, 0});
    MoveMouse({5, 5}, {10, -20});
    StepFrames(1);
    EXPECT_EQ(Input::Axis("Horizontal"), -1);
    EXPECT_EQ(Input::Axis("Joystick Move Y"), 0.4f);
    EXPECT_EQ(Input::Axis("Xbox Dpad Y"), -1);
    EXPECT_GT(Input::Axis("Mouse X"), 0);
    EXPECT_EQ(Input::Axis("Mouse Y"), -Input::Axis("Mouse X"));
    StepFrames(1);
    EXPECT_EQ(Input::Axis("Mouse X"), 0);
}

TEST_F(InputTest, LosingTheFocusOrTheControllerLetsGo) {
    Key("W", true);
    Pad("righttrigger", 1);
    FingerDown(0, {5, 5});
    StepFrames(1);
    EXPECT_EQ(Input::Hint("Fire"), "LMB");
    Input::Push({.kind = DeviceEvent::Kind::PadRemoved});
    StepFrames(1);
    EXPECT_FALSE(Input::Held("Fire"));
    EXPECT_TRUE(Input::Held("Forward"));

    Engine::Current().SetFocus(false);
    StepFrames(1);
    EXPECT_FALSE(Input::Held("Forward"));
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
    EXPECT_EQ(Input::Touches().at(0).start, Vec2(30, 40));
    EXPECT_EQ(Input::Touches().at(0).delta, Vec2(20, 0));
}

TEST_F(InputTest, APopUpFreesTheCursorAndTurnsCrouchIntoBack) {
    Input::SetCursorCaptured(true);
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
        Key("MouseLeft", false);
        Pad("b", 0);
        StepFrames(1);
    }
}

} // namespace
} // namespace cubeburst
