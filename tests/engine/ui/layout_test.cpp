/*
 * Checks where UI elements end up on the screen and what is drawn there. Placement rectangles and
 * the bounds of the drawn vertices are both compared in pixels, with y counted upwards from the
 * bottom left. Unless a test changes the screen size, it is 1280 by 720 and one layout unit is one
 * pixel.
 */
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/overlay.h"
#include "engine/ui/text.h"
#include "ui_test.h"

namespace cubeburst {
namespace {

using testing::ElementsAre;

class LayoutTest : public UiTest {
protected:
    /// Around everything that is drawn.
    static Rect Inked() {
        // Starts inside out, so the first vertex sets both corners. With nothing drawn the bounds
        // stay infinite and no check below accepts them.
        Vec2 min(kInfinity), max(-kInfinity);
        for (const DrawList::Vertex& vertex : UiSystem::Current().BuildDrawing().vertices) {
            min = glm::min(min, vertex.position);
            max = glm::max(max, vertex.position);
        }
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    static void ExpectNear(const Rect& actual, const Rect& expected) {
        EXPECT_LT(Distance(actual.Min(), expected.Min()) + Distance(actual.Max(), expected.Max()),
                  0.01f)
            << actual.x << " " << actual.y << " " << actual.width << " " << actual.height;
    }
};

TEST_F(LayoutTest, AnchorsHoldAtEveryScreenShape) {
    Show(R"(
      - {name: Corner, template: ui/button, rect: [TopRight, -20, -10, 100, 50]}
      - {name: Strip, rect: [Bottom, 0, 0, -80, 10%]})");
    Engine::Current().SetScreenSize({2400, 1080});
    // The scale is the smaller of the two screen ratios, here 1080 / 720 = 1.5. The right edge
    // lies at 2400 - 20 * 1.5 = 2370, and a width of 150 puts the left one at 2220.
    ExpectNear(RectOf("Corner"), {2220, 990, 150, 75});
    // A negative width is taken off the parent: 2400 - 80 * 1.5 = 2280.
    ExpectNear(RectOf("Strip"), {60, 0, 2280, 108});
    Engine::Current().SetScreenSize({1024, 768});
    // Now the width decides, with 1024 / 1280 = 0.8.
    ExpectNear(RectOf("Corner"), {928, 720, 80, 40});
}

TEST_F(LayoutTest, ChildrenFollowTheScaleAndRollOfTheirParent) {
    Show(R"(
      - name: Dial
        rect: [200, 200]
        rotation: [0, 0, 90]
        scale: 2
        children: [{name: Blip, rect: [10, 20], position: [50, 0, 0]}])");
    // The offset of 50 is doubled and turned upwards, which moves the centre from 640, 360 to 640,
    // 460. The size doubles to 20 by 40 and the quarter turn swaps its sides.
    ExpectNear(RectOf("Blip"), {620, 450, 40, 20});
    Named("Blip").Get<LayoutRect>()->SetScreenPosition({100, 200});
    ExpectNear(RectOf("Blip"), {80, 190, 40, 20});
}

TEST_F(LayoutTest, AGridWrapsSkipsHiddenCellsAndGrowsInsideAColumn) {
    Show(R"(
      - rect: [TopLeft, 0, 0, 230, 500]
        components: [{ColumnLayout: {align: TopLeft, spacing: 5}}]
        children:
          - rect: [0, 1]
            components: [{GridLayout: {cellSize: [100, 50], spacing: 10, fit: true, align: TopLeft}}]
            children: [{rect: Fill}, {rect: Fill, active: false}, {rect: Fill}, {name: Third, rect: Fill}]
          - {name: Footer, rect: [40, 20]})");
    // Two cells and a gap take 210 of the 230, so the third visible cell starts a new row at 720 -
    // 50 - 10 - 50 = 610. Counting the hidden cell would put it at x 110.
    ExpectNear(RectOf("Third"), {0, 610, 100, 50});
    // The grid has grown to a height of 110, so the footer starts at 720 - 110 - 5 - 20 = 585.
    ExpectNear(RectOf("Footer"), {0, 585, 40, 20});
}

TEST_F(LayoutTest, ATextWrapsAndShrinksToStayInItsBox) {
    Show("      - {name: Label, template: ui/label, with: {style: body}, rect: [BottomLeft, 0, 0, "
         "200, 60]}");
    const Ref<Text> label = Named("Label").Get<Text>();
    for (const char* text :
         {"It’s 21° outside", "Unpronounceableweaponname",
          "Far too many words for two lines at the full size of the style", "a\nb\nc"}) {
        label->text = text;
        const Rect ink = Inked();
        // Keeps a text from passing merely because it has shrunk to nothing.
        EXPECT_GT(ink.height, 10) << text;
        EXPECT_EQ(Intersection(ink, {-2, -2, 204, 64}), ink)
            << text; // a letter may lean over the edge
    }
}

TEST_F(LayoutTest, TagsColourATextUnlessTheyAreSwitchedOff) {
    Show("      - {name: Label, template: ui/label, with: {style: body}}");
    const Ref<Text> label = Named("Label").Get<Text>();
    // Mixes working tags with a lone angle bracket, a colour that cannot be read and bytes that
    // are not UTF-8. Only the working tags may disappear.
    label->text = "<color=#ff0000>a</color> < <b>b</b> <color=nonsense> \xff\xe2";
    const auto firstColor = [] { return UiSystem::Current().BuildDrawing().vertices.at(0).color; };
    EXPECT_THAT(VisibleTexts(), ElementsAre("a < b <color=nonsense> \xff\xe2"));
    EXPECT_EQ(firstColor(), Color::red.Bytes());
    label->tags = false;
    EXPECT_THAT(VisibleTexts(), ElementsAre(label->text));
    // The first glyph is now the bracket of the opening tag, in the plain colour.
    EXPECT_EQ(firstColor(), Color::white.Bytes());
}

TEST_F(LayoutTest, TheOverlayCountsFromTheTopLeftAndTurnsClockwise) {
    Overlay overlay;
    overlay.Rotate(90, {100, 100});
    overlay.Box({150, 90, 40, 20}, Color::red); // right of the pivot, so it ends up below
    // After the turn the box spans 150 to 190 from the top, which is 530 to 570 from the bottom.
    ExpectNear(Inked(), {90, 530, 20, 40});
}

TEST_F(LayoutTest, FilledImagesCoverTheirShare) {
    Show("      - {name: Image, rect: [BottomLeft, 0, 0, 100, 100], components: [{Image: "
         "{fillAmount: 0.25}}]}");
    const std::pair<Image::Fill, Rect> cases[] = {{Image::Fill::Horizontal, {0, 0, 25, 100}},
                                                  {Image::Fill::Vertical, {0, 0, 100, 25}},
                                                  {Image::Fill::Radial, {50, 50, 50, 50}}};
    for (const auto& [fill, covered] : cases) {
        Named("Image").Get<Image>()->fill = fill;
        ExpectNear(Inked(), covered);
    }
}

} // namespace
} // namespace cubeburst
