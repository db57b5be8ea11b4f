/*
 * Moves a content rectangle inside its view and keeps it within the range that its overhang
 * allows. Drags, flicks and reveals all go through ScrollBy, which does the clamping. Drag events
 * move the content at once and add up in `dragged`; after the frame that sum feeds the speed,
 * which carries the content on once the finger lets go.
 */
#include "engine/ui/scroll_view.h"

#include "engine/ui/layout_rect.h"
#include "engine/ui/pointer_event.h"

namespace cubeburst {
namespace {

constexpr float kFriction = 4;    // a second
constexpr float kFollowRate = 20; // how quickly the speed of a flick follows the finger
constexpr float kRevealMargin = 8;
constexpr float kShortestThumb = 0.1f;

} // namespace

COMPONENT(ScrollView) {
    FIELDS(content, thumb);
    OPERATIONS(ScrollToTop);
}

Vec2 ScrollView::Overhang() const {
    return glm::max(content->Size() - Placement::Of(object()).size, Vec2(0));
}

void ScrollView::ScrollBy(Vec2 offset) {
    if (!content) return;
    const Vec2 overhang = Overhang();
    for (const int axis : {0, 1}) {
        const float anchor = content->anchor[axis];
        // With an overhang of 300, an anchor of 1 allows positions from 0 to 300, and an anchor of
        // 0 those from -300 to 0. Without overhang the position returns to 0.
        content->position[axis] = Clamp(content->position[axis] + offset[axis],
                                        overhang[axis] * (anchor - 1), overhang[axis] * anchor);
    }
}

void ScrollView::ScrollToTop() {
    velocity = {};
    ScrollBy({0, -kInfinity});
}

void ScrollView::Reveal(const Object& descendant) {
    const Placement view = Placement::Of(object());
    const Rect wanted = Placement::Of(descendant).ScreenRect();
    // Both are in the view's units. A descendant that starts 20 below the view gives 28 with the
    // margin, and the content moves up by that much; one that ends 10 above it moves the content
    // down by 18.
    const Vec2 under = glm::max(kRevealMargin - view.ToLocal(wanted.Min()), Vec2(0));
    const Vec2 over = glm::max(view.ToLocal(wanted.Max()) + kRevealMargin - view.size, Vec2(0));
    velocity = {};
    ScrollBy(under - over);
}

void ScrollView::OnDragBegin(const PointerEvent&) {
    dragging = true;
    velocity = {};
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const Vec2 offset = event.delta / Canvas::Scale();
    dragged += offset;
    ScrollBy(offset);
}

void ScrollView::OnAfterFrame() {
    if (!content) return;
    const float delta = Time::RealDelta();
    if (dragging) {
        // At 60 frames a second the speed goes a third of the way to the finger's in each frame,
        // so a finger that rests before letting go leaves little flick.
        velocity = Lerp(velocity, dragged * Divide(1, delta), kFollowRate * delta);
    } else {
        velocity = Lerp(velocity, Vec2(), kFriction * delta);
        ScrollBy(velocity * delta);
    }
    // Cleared after the speed has used it, so that no movement counts twice.
    dragged = {};
    PlaceThumb();
}

void ScrollView::PlaceThumb() {
    if (!thumb) return;
    const float overhang = Overhang().y;
    thumb->object().SetActive(overhang > 0);
    thumb->stretch.y = std::max(kShortestThumb, 1 - Divide(overhang, content->Size().y));
    // Runs against the content: with an anchor of 1 and an overhang of 300, position 0 puts the
    // thumb at 1 and position 300 at 0.
    thumb->anchor.y = content->anchor.y - Divide(content->position.y, overhang);
}

} // namespace cubeburst
