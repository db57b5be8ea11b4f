/*
 * Sends simulated fingers and keys to sliders, toggles and a dropdown, then compares their state
 * with what a player would expect. Each test shows a small YAML scene through the UiTest helpers
 * and reads back values, reported changes or visible texts.
 */
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_test.h"

namespace cubeburst {
namespace {

using testing::ElementsAre;
using ControlsTest = UiTest;

TEST_F(ControlsTest, ASliderFollowsFingerAndArrowsAndReportsOnlyChanges) {
    Show(R"(
      - {name: Slider, template: ui/slider, with: {value: 12, min: 1, max: 19, whole: true}}
      - {name: Bar, template: ui/bar, rect: [Top, 0, 0, 206, 30]})");
    const Ref<Slider> slider = Named("Slider").Get<Slider>();
    std::vector<float> changes;
    slider->onValueChanged.Add(*slider, [&](float value) { changes.push_back(value); });
    EXPECT_EQ(slider->GetValue(), 12);
    Tap("Slider");
    // The first tap set the middle of 1 to 19, which is 10. This finger lands on the same spot, so
    // nothing new is reported until it lifts far to the right, at the maximum.
    Devices::FingerDown(0, RectOf("Slider").Center());
    Devices::FingerUp(0, {1279, 0});
    StepFrames(2);
    // The first Left changes nothing, or the Right after it would report a second 19. Right is
    // held at the maximum, the second Left gives 18 and Return leaves the value alone.
    for (const char* key : {"Left", "Right", "Left", "Return"}) Type(key);
    EXPECT_THAT(changes, ElementsAre(10, 19, 18));

    Named("Bar").Get<Slider>()->SetValue(0.25f);
    Tap("Bar");
    // A tap on the middle would double the fill if this template took fingers.
    EXPECT_FLOAT_EQ(Placement::Of(*Named("Bar").FindDescendant("Fill")).size.x, 50);
}

TEST_F(ControlsTest, AGroupKeepsExactlyOneToggleOn) {
    Show(R"(
      - components: [ToggleGroup, ColumnLayout]
        children:
          - {name: Day, template: ui/toggle, with: {"on": true}, set: {Toggle: {group: ..}}}
          - {name: Night, template: ui/toggle, set: {Toggle: {group: ..}}})");
    // The second tap on Night must not switch it off and leave the group empty.
    for (const char* name : {"Night", "Night", "Day"}) {
        Tap(name);
        for (const Ref<Toggle>& toggle : FindAll<Toggle>()) {
            EXPECT_EQ(toggle->IsOn(), toggle->object().name == name);
            EXPECT_EQ(toggle->mark->IsActive(), toggle->IsOn());
        }
    }
}

TEST_F(ControlsTest, ADropdownIsWorkedByFingerAndByKeys) {
    Show(R"(
      - name: Level
        template: ui/dropdown
        with: {options: [a, b, c, d, e, f, g, h, i]}
        rect: [Bottom, 0, 10, 260, 60])");
    Tap("Level");
    const std::vector<VisibleControl> controls = VisibleControls();
    const auto third = std::ranges::find(controls, "c", &VisibleControl::text);
    ASSERT_NE(third, controls.end());
    Tap(third->rect.Center());
    EXPECT_THAT(VisibleTexts(), ElementsAre("c"));

    // The first Down only focuses the closed dropdown and Return opens it at c, index 2. Five more
    // steps lead to 7.
    for (const char* key : {"Down", "Return", "Down", "Down", "Down", "Down", "Down", "Return"})
        Type(key);
    EXPECT_EQ(Named("Level").Get<Dropdown>()->GetValue(), 7);

    Tap("Level");
    // The open list has scrolled to its choice, h, so the first options are out of view.
    EXPECT_THAT(VisibleTexts(),
                testing::AllOf(testing::Contains("g"), testing::Not(testing::Contains("a"))));
    Devices::Key("Escape", true);
    StepFrames(1);
    // Closing the list uses up the key, so nothing behind it sees a back press.
    EXPECT_FALSE(Input::BackPressed());
    EXPECT_THAT(VisibleTexts(), ElementsAre("h"));
}

} // namespace
} // namespace cubeburst
