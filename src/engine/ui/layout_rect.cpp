/*
 * Works out an object's rectangle from its parent's size and reads the short form in which content
 * writes it. ExpandRect turns that form into plain LayoutRect fields. Size, SetSize and the screen
 * position all start from the parent's placement, or from the whole screen for an object without a
 * parent, so their results hold only as long as that does not change.
 */
#include "engine/ui/layout_rect.h"

#include "engine/scene/shorthand.h"
#include "engine/ui/canvas.h"

namespace cubeburst {
namespace {

/// Reads one side's length: units, a share of the parent such as "50%", or, at 0 and below, the
/// parent's length less that much.
void ReadLength(const Value& value, float& size, float& stretch) {
    if (!value.IsText()) {
        size = value.AsFloat();
        // A length of -20 in a parent of 300 stretches to the full 300 and takes off 20, which
        // leaves 280. Zero fills the parent.
        stretch = size <= 0 ? 1 : 0;
        return;
    }
    const std::string_view text = value.AsText();
    const auto percent =
        text.ends_with('%') ? ParseNumber(text.substr(0, text.size() - 1)) : std::nullopt;
    if (!percent) value.Fail("expected a length or a percentage");
    // "50%" becomes a stretch of 0.5, and `size` is left as the caller set it.
    stretch = static_cast<float>(*percent / 100);
}

/// `Fill`, `[WIDTH, HEIGHT]` or `[ANCHOR, X, Y, WIDTH, HEIGHT]`.
Value ExpandRect(const Value& argument) {
    // These defaults are what `Fill` means: the parent's whole size, centred.
    Vec2 anchor(0.5f), position, size, stretch(1);
    if (argument != Value("Fill")) {
        const Value::List& items = argument.Items();
        if (items.size() == 5) {
            anchor = items[0].IsText() ? Fraction(Decode<Align>(items[0])) : Decode<Vec2>(items[0]);
            position = {items[1].AsFloat(), items[2].AsFloat()};
        } else if (items.size() != 2) {
            argument.Fail("expected Fill, [width, height] or [anchor, x, y, width, height]");
        }
        // Width and height come last in both forms, so they are counted from the end.
        ReadLength(items[items.size() - 2], size.x, stretch.x);
        ReadLength(items.back(), size.y, stretch.y);
    }
    const Value fields = Value::MapOf({{"anchor", Encode(anchor)},
                                       {"position", Encode(position)},
                                       {"size", Encode(size)},
                                       {"stretch", Encode(stretch)}});
    return Value::MapOf({{"needs", Value::ListOf({"LayoutRect"})},
                         {"set", Value::MapOf({{"LayoutRect", fields}})}});
}

const Shorthand rectShorthand("rect", ExpandRect);

Placement ParentPlacement(const Object& object) {
    const Ref<Object> parent = object.Parent();
    return parent ? Placement::Of(*parent) : Canvas::WholeScreen();
}

} // namespace

COMPONENT(LayoutRect) {
    FIELDS(anchor, position, size, stretch, pivot);
    READOUT(screenPosition, ScreenPosition);
}

Vec2 LayoutRect::Size() const {
    return Within(ParentPlacement(object()).size).Size();
}

void LayoutRect::SetSize(Vec2 fullSize) {
    // Undoes the stretch: for a full width of 200 at a stretch of 0.5 in a parent of 300, `size`
    // becomes 50.
    size = fullSize - stretch * ParentPlacement(object()).size;
}

Rect LayoutRect::Within(Vec2 parentSize) const {
    // A margin larger than the parent gives an empty rectangle, never a negative one.
    const Vec2 fullSize = glm::max(size + stretch * parentSize, Vec2(0));
    // The anchor shares out the free space: at 1, a width of 100 in 300 starts at 200, and a
    // position of -10 moves it to 190.
    const Vec2 min = (parentSize - fullSize) * anchor + position;
    return {min.x, min.y, fullSize.x, fullSize.y};
}

Vec2 LayoutRect::ScreenPosition() const {
    const Placement placement = Placement::Of(object());
    return placement.ToScreen(placement.size * pivot);
}

void LayoutRect::SetScreenPosition(Vec2 pixels) {
    const Placement parent = ParentPlacement(object());
    // Both points are taken into the parent's units before subtracting, since `position` is
    // measured there and not in pixels.
    position += parent.ToLocal(pixels) - parent.ToLocal(ScreenPosition());
}

} // namespace cubeburst
