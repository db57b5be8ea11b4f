/*
 * Delivers pointer hooks and keeps the state of one press. A full press sends enter, down, up,
 * click and exit in that order; `inside` remembers whether the enter has been sent, so enter and
 * exit stay paired.
 */
#include "engine/ui/system/press.h"

namespace cubeburst {

void Tell(const Ref<Object>& object, Hook hook, const PointerEvent& event) {
    if (!object) return;
    object->Notify(hook, [&](Component& component) {
        switch (hook) {
        case Hook::PointerEnter: return component.OnPointerEnter(event);
        case Hook::PointerExit: return component.OnPointerExit(event);
        case Hook::PointerDown: return component.OnPointerDown(event);
        case Hook::PointerUp: return component.OnPointerUp(event);
        case Hook::PointerClick: return component.OnPointerClick(event);
        case Hook::DragBegin: return component.OnDragBegin(event);
        case Hook::Drag: return component.OnDrag(event);
        case Hook::DragEnd: return component.OnDragEnd(event);
        default: throw std::logic_error("not a pointer hook");
        }
    });
}

void Press::Begin(Ref<Object> pressed, const PointerEvent& event, bool entered) {
    object = std::move(pressed);
    // When the object was already entered, the next call finds no change and sends no second
    // enter.
    inside = entered;
    SetInside(true, event);
    Tell(object, Hook::PointerDown, event);
}

void Press::SetInside(bool nowInside, const PointerEvent& event) {
    // An object found switched off is dropped for good: switching it on again does not revive the
    // press.
    object = Held();
    if (std::exchange(inside, nowInside) != nowInside)
        Tell(object, nowInside ? Hook::PointerEnter : Hook::PointerExit, event);
}

void Press::Release(const PointerEvent& event) {
    Tell(object, Hook::PointerUp, event);
    // The click has to precede SetInside(), which clears the flag it depends on.
    if (inside) Tell(object, Hook::PointerClick, event);
    SetInside(false, event);
    object = nullptr;
}

void Press::Cancel(const PointerEvent& event) {
    // Leaving first means that Release() sends the up without a click, and no second exit.
    SetInside(false, event);
    Release(event);
}

} // namespace cubeburst
