#pragma once

#include "engine/ui/widget.h"

namespace cubeburst {

/// Everything under the running canvases at one moment, from back to front. It is gathered when
/// first asked for, so a frame without input costs nothing.
class Screen {
public:
    const std::vector<Element>& Elements() const;
    /// Null when the object is not on the screen.
    const Element* Find(const Ref<Object>& object) const;
    /// The topmost element that stops a pointer there, or null.
    const Element* HitAt(Vec2 point) const;
    /// The element itself or its nearest ancestor that has one of the hooks, or null.
    const Element* NearestWith(const Element* element, std::initializer_list<Hook> hooks) const;

    /// Whether it has a pointer hook, is not locked, and is on the screen or can be scrolled there
    /// with nothing on top.
    bool IsReachable(const Element& element) const;
    /// The shown and reachable elements that take a press.
    std::vector<const Element*> Controls() const;

private:
    void Gather(Object& object, Element element) const;

    mutable std::vector<Element> elements;
    mutable bool gathered = false;
};

/// Calls `visit` for each running component of the object that is a T.
template <class T, class Visit>
void ForEachRunning(const Object& object, Visit visit) {
    const Class& wanted = T::StaticClass();
    for (const auto& component : object.ComponentList()) {
        if (component->IsRunning() && component->GetClass().IsA(wanted))
            visit(static_cast<T&>(*component));
    }
}

inline constexpr std::initializer_list<Hook> kPressHooks{Hook::PointerDown, Hook::PointerUp,
                                                         Hook::PointerClick};
inline constexpr std::initializer_list<Hook> kDragHooks{Hook::DragBegin, Hook::Drag, Hook::DragEnd};

bool ListensToAny(const Object& object, std::initializer_list<Hook> hooks);

} // namespace cubeburst
