/*
 * Flattens the running canvases into one list of elements and answers questions about it: what
 * lies at a point, who listens, what can be pressed. The first query gathers the list, canvas by
 * canvas in sort order and each parent before its children, so a later element lies in front of an
 * earlier one. The list is not refreshed afterwards, so each new moment needs a new Screen.
 * Queries hand out pointers into the list, which must not outlive it.
 */
#include "engine/ui/system/screen.h"

#include <ranges>

#include "engine/render/running.h"
#include "engine/ui/scroll_view.h"

namespace cubeburst {
namespace {

// `interactable` is not asked for, so a locked button still stops the pointer from reaching what
// is behind it.
bool StopsPointerAt(const Element& element, Vec2 point) {
    return (element.listens || element.blocks) && element.shown && element.takesPointer &&
           element.object && element.clip.Contains(point) && element.placement.Contains(point);
}

/// A surface that has graphics takes presses only while one of them is enabled.
bool IsSwitchedOffSurface(const Object& object) {
    bool running = false;
    ForEachRunning<Graphic>(object, [&](const Graphic&) { running = true; });
    // An object without any graphic, such as a bare touch area, does not count as switched off.
    return !running && object.Get<Graphic>();
}

} // namespace

bool ListensToAny(const Object& object, std::initializer_list<Hook> hooks) {
    return std::ranges::any_of(hooks, [&](Hook hook) { return object.Listens(hook); });
}

const std::vector<Element>& Screen::Elements() const {
    if (std::exchange(gathered, true)) return elements;
    std::vector<Canvas*> canvases = Running<Canvas>::All();
    // Canvases of equal order keep the order in which they were listed.
    std::ranges::stable_sort(canvases, {}, &Canvas::sortOrder);
    Element top;
    top.placement = Canvas::WholeScreen();
    top.clip = top.placement.ScreenRect();
    for (const Canvas* canvas : canvases) Gather(canvas->object(), top);
    return elements;
}

// `element` comes by value: it arrives with the parent's state, and changes made here reach only
// this object's descendants.
void Screen::Gather(Object& object, Element element) const {
    element.object = &object;
    // A widget may change `childClip` in Shape() to cut off the children without cutting its own
    // object.
    element.childClip = element.clip;
    element.blocks = false;
    element.listens = (ListensToAny(object, kPressHooks) || ListensToAny(object, kDragHooks)) &&
                      !IsSwitchedOffSurface(object);
    ForEachRunning<Widget>(object, [&](const Widget& widget) { widget.Shape(element); });
    elements.push_back(element);

    // Kept aside because the loop overwrites `element.placement` for each child, and every child
    // is placed relative to this object.
    const Placement placement = element.placement;
    element.clip = element.childClip;
    element.parent = static_cast<int>(elements.size()) - 1;
    for (const auto& child : object.ChildList()) {
        // A child with its own canvas is left out here, as Elements() starts from each running
        // canvas separately. Otherwise it would be listed twice.
        if (!child->IsActive() || child->Get<Canvas>()) continue;
        element.placement = placement.Child(*child);
        Gather(*child, element);
    }
}

const Element* Screen::Find(const Ref<Object>& object) const {
    if (!object || !object->IsActive()) return nullptr;
    const auto found = std::ranges::find_if(
        Elements(), [&](const Element& element) { return element.object == object; });
    return found == elements.end() ? nullptr : &*found;
}

const Element* Screen::HitAt(Vec2 point) const {
    for (const Element& element : Elements() | std::views::reverse) {
        if (StopsPointerAt(element, point)) return &element;
    }
    return nullptr;
}

const Element* Screen::NearestWith(const Element* element,
                                   std::initializer_list<Hook> hooks) const {
    // `listens` is set by press and drag hooks alike, so the wanted hooks are checked as well. The
    // element must belong to this list, because `parent` is an index into it.
    while (element &&
           !(element->listens && element->object && ListensToAny(*element->object, hooks))) {
        element = element->parent < 0 ? nullptr : &elements[element->parent];
    }
    return element;
}

bool Screen::IsReachable(const Element& element) const {
    if (!element.listens || !element.interactable || !element.takesPointer || !element.object)
        return false;
    const Vec2 center = element.placement.Center();
    // A center outside the clip may only be scrolled away, so the scroll view around it answers
    // instead. The search starts at the parent, so a scroll view that is itself cut off asks an
    // outer one.
    if (!element.clip.Contains(center)) {
        const Ref<Object> parent = element.object->Parent();
        const Ref<ScrollView> view = parent ? parent->GetInParents<ScrollView>() : nullptr;
        const Element* window = view ? Find(&view->object()) : nullptr;
        return window && IsReachable(*window);
    }
    // Only later elements can lie on top. `element` must be the one in the list, not a copy, since
    // the range starts right behind its address. Descendants on the same canvas do not count as
    // cover, such as a blocking icon on its button, but those on a nested canvas do.
    return std::none_of(
        &element + 1, std::as_const(elements).data() + elements.size(), [&](const Element& above) {
            return StopsPointerAt(above, center) && !(above.object->IsInside(*element.object) &&
                                                      above.object->GetInParents<Canvas>() ==
                                                          element.object->GetInParents<Canvas>());
        });
}

std::vector<const Element*> Screen::Controls() const {
    std::vector<const Element*> controls;
    for (const Element& element : Elements()) {
        if (element.shown && IsReachable(element) && ListensToAny(*element.object, kPressHooks))
            controls.push_back(&element);
    }
    return controls;
}

} // namespace cubeburst
