/*
 * Checks who gets a press when several fingers, shortcuts, covering elements, the overlay, the
 * canvas and the world compete for it. PressLog turns pointer hooks into a string in the order
 * they arrive, and OverlayClicks counts presses of a button drawn through the overlay. Tests feed
 * the devices, step frames and then compare the log, where the order of the words matters as much
 * as their number.
 */
#include "engine/ui/overlay.h"
#include "engine/ui/pointer_event.h"
#include "ui_test.h"

namespace cubeburst {

/// Writes down the pointer hooks that it gets.
class PressLog : public Component {
    DECLARE_COMPONENT(PressLog, Component);

public:
    std::string heard;

private:
    void OnPointerExit(const PointerEvent&) override { heard += "exit "; }
    void OnPointerDown(const PointerEvent&) override { heard += "down "; }
    void OnPointerUp(const PointerEvent&) override { heard += "up "; }
    void OnPointerClick(const PointerEvent&) override { heard += "click "; }
};
COMPONENT(PressLog) {}

class OverlayClicks : public Component {
    DECLARE_COMPONENT(OverlayClicks, Component);

public:
    int count = 0;

private:
    // Button tells whether it was pressed, and that adds 1 or 0 to the count each time the hook
    // runs.
    void OnOverlay() override { count += Overlay().Button({0, 0, 200, 100}, "Back"); }
};
COMPONENT(OverlayClicks) {}

namespace {

using namespace Devices;
using testing::ElementsAre;

// A completed press. The exit comes last, after the finger has gone.
constexpr const char* kClick = "down up click exit ";
// The press left the element or was taken from it before the release, so no click follows.
constexpr const char* kCalledOff = "down exit up ";

class PointerTest : public UiTest {
protected:
    static std::string Heard(std::string_view name) {
        // Empties the log, so the next call returns only what came in between.
        return std::exchange(Named(name).Get<PressLog>()->heard, "");
    }
};

TEST_F(PointerTest, ACoveredOrLockedButtonTakesNoClickAndNoShortcut) {
    Show(R"(
      - {name: Buy, template: ui/button, components: [PressLog, {Shortcut: {button: Use}}]}
      - {name: Caption, template: ui/label, with: {text: Texts let presses through}}
      - {name: Pop-up, template: ui/popup, active: false}
      - {name: Lock, components: [{Button: {interactable: false}}], active: false})");
    const auto tryBoth = [&] {
        Tap("Buy");
        Type("E");
        return Heard("Buy");
    };
    // One click from the finger and one from the key, although Caption lies over the button.
    EXPECT_EQ(tryBoth(), std::string(kClick) + kClick);
    // Lock cannot be clicked itself, yet it must still keep presses from what lies below.
    for (const char* cover : {"Pop-up", "Lock"}) {
        Named(cover).SetActive(true);
        EXPECT_EQ(tryBoth(), "") << cover;
        Named(cover).SetActive(false);
    }
    Named("Buy").Send("SetInteractable", false);
    EXPECT_EQ(tryBoth(), "");
    EXPECT_TRUE(VisibleControls().empty());
}

TEST_F(PointerTest, EachFingerKeepsToWhatItPressed) {
    Show(R"(
      - {name: Look, components: [TouchLookArea]}
      - {name: Fire, rect: [100, 100], components: [PressLog]})");
    // Finger 1 holds Fire, which spans x 590 to 690, while finger 2 starts beside it on the look
    // area.
    FingerDown(1, {640, 360});
    FingerDown(2, {500, 360});
    StepFrames(1);
    // Both moves are 140 wide and must turn the view equally, although the first one ends on top
    // of Fire.
    for (const float x : {640.f, 780.f}) {
        FingerMove(2, {x, 360});
        StepFrames(1);
        EXPECT_FLOAT_EQ(Input::TouchLook().x, 7);
    }
    FingerUp(2, {780, 360});
    StepFrames(1);
    EXPECT_EQ(Input::TouchLook(), Vec2());
    EXPECT_EQ(Heard("Fire"), "down ");

    // Lifting away from Fire gives an exit before the release and no click.
    FingerUp(1, {0, 0});
    StepFrames(1);
    EXPECT_EQ(Heard("Fire"), "exit up ");
}

TEST_F(PointerTest, AShortcutHoldsAHiddenThumbControlUntilAPopUpCoversIt) {
    Show(R"(
      - {name: Fire, rect: [100, 100], components: [PressLog, ShownFor, {Shortcut: {button: Grenade}}]}
      - {name: Pop-up, template: ui/popup, active: false})");
    // The control is hidden here, so a finger finds nothing, while the shortcut below still works
    // it.
    Tap("Fire");
    EXPECT_EQ(Heard("Fire"), "");
    Pad("dpup", 1);
    StepFrames(5);
    // The pad button stays down throughout. Covering the control has to end the press, or it would
    // remain held behind the pop-up.
    Named("Pop-up").SetActive(true);
    StepFrames(1);
    EXPECT_EQ(Heard("Fire"), kCalledOff);
}

TEST_F(PointerTest, DraggingAListTakesTheFingerFromItsButton) {
    Show(R"(
      - name: List
        template: ui/scroll_view
        rect: [300, 200]
        set:
          Content:
            children:
              - {name: First, rect: [0, 188], components: [PressLog]}
              - {name: Second, rect: [0, 188], components: [PressLog]})");
    Tap("Second"); // cut off
    EXPECT_EQ(Heard("Second"), "");
    FingerDown(0, {640, 360});
    // Four pixels of movement still make a click.
    FingerUp(0, {640, 364});
    StepFrames(2);
    EXPECT_EQ(Heard("First"), kClick);

    FingerDown(0, {640, 360});
    // Forty pixels make a drag, so the list takes the finger and First loses its press.
    FingerMove(0, {640, 400});
    StepFrames(1);
    FingerUp(0, {640, 719});
    StepFrames(30);
    EXPECT_EQ(Heard("First"), kCalledOff);
    // The list settles at its end, with Second 9 above the lower edge, however far the finger
    // went.
    EXPECT_FLOAT_EQ(RectOf("Second").y, RectOf("List").y + 9);
}

TEST_F(PointerTest, PressesGoToTheOverlayThenTheCanvasThenTheWorld) {
    Show(R"(
      - {name: Strip, rect: [Left, 0, 0, 300, 0], components: [PressLog, OverlayClicks]}
      - {name: Eye, tag: MainCamera, components: [Camera]}
      - {name: Wall, position: [0, 0, 5], components: [{BoxCollider: {size: [40, 40, 1]}}]})");
    const Ref<PressLog> wall = Named("Wall").Add<PressLog>();
    // Outside the canvas the wall belongs to the world and is hit through the main camera.
    Named("Wall").SetParent(nullptr);
    EXPECT_THAT(VisibleTexts(), ElementsAre("Back"));
    // A y of 700 is 20 below the top edge and so on the overlay button, which counts from the top
    // left. The strip underneath must not hear this tap.
    Tap({100, 700});
    Tap({100, 100});
    Tap({900, 100});
    EXPECT_EQ(Named("Strip").Get<OverlayClicks>()->count, 1);
    EXPECT_EQ(Heard("Strip"), kClick);
    EXPECT_EQ(wall->heard, kClick);
}

TEST_F(PointerTest, TheDriverListsAndPressesWhatAPlayerCould) {
    Show(R"(
      - {name: Buy, template: ui/button, with: {text: Buy}, rect: [TopRight, 0, -10, 200, 60], components: [PressLog, OverlayClicks]}
      - {name: Curtain, active: false, components: [{Image: {blocksPointer: true}}]})");
    const Value controls = Drive("controls")["controls"];
    ASSERT_EQ(controls.Items().size(), 2u);
    EXPECT_EQ(controls.At(0)["text"], "Buy");
    // The driver counts y from the top, so the button starts at 10.
    EXPECT_EQ(Decode<Rect>(controls.At(0)["rect"]), (Rect{1080, 10, 200, 60}));
    // Each id must press its own control once. The one besides Buy is the overlay button.
    for (const Value& control : controls.Items())
        Drive(fmt::format("click {}", control["id"].AsInt()));
    EXPECT_EQ(Heard("Buy"), kClick);
    EXPECT_EQ(Named("Buy").Get<OverlayClicks>()->count, 1);
    Drive("pointer down 0 1100 20");
    StepFrames(1);
    EXPECT_EQ(Heard("Buy"), "down ");
    EXPECT_THROW(Drive("key Nonsense down"), std::runtime_error);

    Named("Curtain").SetActive(true);
    // The curtain covers the text of Buy, but the overlay lies above the canvas and keeps its own.
    EXPECT_EQ(Drive("texts")["texts"], Value::ListOf({"Back"}));
}

TEST_F(PointerTest, ArrowsStayInsideAPopUpAndTheFocusReturnsWhenItCloses) {
    Show(R"(
      - {name: Top, template: ui/button, rect: [Center, 0, 100, 200, 60]}
      - {name: Play, template: ui/button, components: [FirstFocus, PressLog]}
      - name: Help
        template: ui/button
        set: {Button: {onClick: {target: Pop-up, call: SetActive, with: true}}}
        rect: [Center, 0, -100, 200, 60]
      - {name: Parked, template: ui/button, rect: [Center, 0, -900, 200, 60]}
      - {name: Pop-up, template: ui/popup, active: false})");
    Type("Return");
    EXPECT_EQ(Heard("Play"), kClick);
    // Pairs a key with the focus after it. Left finds no neighbour, the third Down ignores Parked,
    // which lies below the screen, and Return opens the pop-up and later closes it.
    const std::pair<const char*, const char*> steps[] = {
        {"Up", "Top"},    {"Left", "Top"},     {"Down", "Play"},  {"Down", "Help"},
        {"Down", "Help"}, {"Return", "Close"}, {"Down", "Close"}, {"Return", "Help"}};
    for (const auto& [key, focused] : steps) {
        Type(key);
        StepFrames(1);
        EXPECT_EQ(FocusedName(), focused) << key;
    }
    MoveMouse({3, 3}, {1, 1});
    StepFrames(1);
    EXPECT_EQ(FocusedName(), "");
}

} // namespace
} // namespace cubeburst
