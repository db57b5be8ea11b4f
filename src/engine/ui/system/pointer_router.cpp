/*
 * Turns touches and the free cursor into pointer hooks on objects. Each update offers a touch to
 * the overlay first, then opens a record in `fingers` when it begins, follows that record while
 * the touch lasts and erases it at the end. Hovering is handled last, once a finished mouse press
 * has left its record. `hovered` and the press pass the entered state between them, so that an
 * object is not told twice that the mouse has come in.
 */
#include "engine/ui/system/pointer_router.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/system/overlay_layer.h"
#include "engine/ui/system/screen.h"

namespace cubeburst {
namespace {

constexpr float kDragThreshold = 10; // units
constexpr float kWheelStep = 64;     // units a notch

/// What lies under a point of the screen, and who hears of it.
struct Target {
    Ref<Object> hit;
    Ref<Object> pressed;
    Ref<Object> dragged;
};

// The search stops at a locked element instead of trying its ancestors. A locked button in a list
// therefore gets no press, while the list around it can still be dragged.
Ref<Object> IfUnlocked(const Element* element) {
    return element && element->interactable ? element->object : nullptr;
}

Target TargetOnCanvas(const Screen& screen, Vec2 point) {
    const Element* hit = screen.HitAt(point);
    if (!hit) return {};
    return {hit->object, IfUnlocked(screen.NearestWith(hit, kPressHooks)),
            IfUnlocked(screen.NearestWith(hit, kDragHooks))};
}

Target TargetAt(const Screen& screen, Vec2 point) {
    Target target = TargetOnCanvas(screen, point);
    const Ref<Camera> camera = Camera::Main();
    // Any canvas hit ends the search, even one without a listener, so a panel shields the world
    // behind it.
    if (target.hit || !camera) return target;
    const Ray ray = camera->ScreenPointToRay(point);
    const auto hit = Physics::Raycast(ray.origin, ray.direction, camera->farClip);
    if (!hit) return target;
    target.hit = target.pressed = &hit->collider->object();
    // A collider may sit on a child of the object that listens, so this climbs until one does or
    // the parents run out. `dragged` stays empty: objects in the world get presses but no drags.
    while (target.pressed && !ListensToAny(*target.pressed, kPressHooks))
        target.pressed = target.pressed->Parent();
    return target;
}

} // namespace

void PointerRouter::Update(const Screen& screen, OverlayLayer& overlay) {
    for (const Touch& touch : Input::Touches()) {
        if (overlay.Takes(touch)) continue;
        if (touch.phase == Touch::Phase::Began) Begin(screen, touch);
        // A touch that found no target when it began has no record, so sliding onto a button later
        // does nothing. One that begins and ends in the same frame still gets its whole press
        // here.
        if (const auto found = fingers.find(touch.finger); found != fingers.end())
            Follow(screen, touch, found->second);
        if (touch.IsOver()) fingers.erase(touch.finger);
    }
    Hover(screen);
}

void PointerRouter::Begin(const Screen& screen, const Touch& touch) {
    const Target target = TargetAt(screen, touch.start);
    if (!target.pressed && !target.dragged) return;
    const bool entered = touch.finger == Touch::kMouseFinger && hovered == target.pressed;
    // The press takes over the entered state without an exit. Left set, `hovered` would get an
    // exit from Hover() while the button is still held.
    if (entered) hovered = nullptr;
    Finger& finger = fingers[touch.finger];
    finger.dragged = target.dragged;
    finger.press.Begin(target.pressed, {touch.finger, touch.start, {}, touch.start, target.hit},
                       entered);
}

void PointerRouter::Follow(const Screen& screen, const Touch& touch, Finger& finger) {
    const Target target = TargetAt(screen, touch.position);
    const PointerEvent event{touch.finger, touch.position, touch.delta, touch.start, target.hit};
    // This must come before Release(), which clicks only when the press is inside. A cancelled
    // touch counts as outside and so never clicks.
    finger.press.SetInside(
        touch.phase != Touch::Phase::Cancelled && target.pressed == finger.press.Held(), event);
    Drag(touch, finger, event);
    if (!touch.IsOver()) return;
    finger.press.Release(event);
    if (finger.dragging) Tell(finger.dragged, Hook::DragEnd, event);
}

void PointerRouter::Drag(const Touch& touch, Finger& finger, PointerEvent event) {
    if (finger.dragged && !finger.dragged->IsActive()) finger.dragged = nullptr;
    if (!finger.dragged || touch.delta == Vec2()) return;
    if (!finger.dragging) {
        // A list takes the finger from a button in it only once the finger has clearly moved.
        const Ref<Object> held = finger.press.Held();
        // When one object takes both the press and the drag, there is nothing to choose between
        // and the drag starts at once.
        if (held && held != finger.dragged) {
            // Measured from the start, so slow moves add up. At a canvas scale of 2 the finger has
            // to travel 20 pixels.
            if (Distance(touch.start, touch.position) < kDragThreshold * Canvas::Scale()) return;
            finger.press.Cancel(event);
        }
        finger.dragging = true;
        // The first step makes up for the distance held back by the threshold. After moves of 4, 4
        // and 4 units it carries 12, not 4. `event` is a copy, so the caller's delta stays as it
        // was.
        event.delta = touch.position - touch.start;
        Tell(finger.dragged, Hook::DragBegin, event);
    }
    Tell(finger.dragged, Hook::Drag, event);
}

void PointerRouter::Hover(const Screen& screen) {
    const Vec2 point = Input::MousePosition();
    // While the mouse finger has a record, its press reports entering and leaving by itself.
    const bool free =
        !Input::IsCursorCaptured() && point.x >= 0 && !fingers.contains(Touch::kMouseFinger);
    const Target target = free ? TargetOnCanvas(screen, point) : Target();
    if (const Ref<ScrollView> view =
            target.hit && Input::Wheel() != 0 ? target.hit->GetInParents<ScrollView>() : nullptr) {
        view->ScrollBy(Vec2(1, -1) * Input::Wheel() * kWheelStep);
    }

    // After input from any other device nothing counts as hovered, and the last hovered object
    // gets its exit.
    const Ref<Object> now = Input::LastDevice() == Device::Keyboard ? target.pressed : nullptr;
    if (now == hovered) return;
    const PointerEvent event{Touch::kMouseFinger, point, {}, point, target.hit};
    // `hovered` changes before any hook runs, and the old object hears of the exit before the new
    // one hears of the entry.
    Tell(std::exchange(hovered, now), Hook::PointerExit, event);
    Tell(now, Hook::PointerEnter, event);
}

} // namespace cubeburst
