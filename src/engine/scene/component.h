#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace cubeburst {

class Collider;
struct Contact;
struct PointerEvent;

/// One behaviour of an object. A constructor must do nothing but set defaults: templates are made
/// of components too.
class Component : public Entity {
    DECLARE_COMPONENT(Component, Entity);

public:
    Object& object() const { return *owner; }
    Transform& transform() const { return owner->transform(); }
    bool HasTag(Tag tag) const { return owner->HasTag(tag); }

    template <class T>
    Ref<T> Get() const {
        return owner->Get<T>();
    }
    template <class T>
    Ref<T> GetInChildren(Search search = Search::ActiveOnly) const {
        return owner->GetInChildren<T>(search);
    }
    template <class T>
    Ref<T> GetInParents() const {
        return owner->GetInParents<T>();
    }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on);
    /// True between OnEnable and OnDisable.
    bool IsRunning() const { return running; }
    /// Destroys this component alone, at the end of the frame.
    void DestroyComponent();

    // Routines end when the object is switched off or destroyed, not when only the component is
    // disabled. The first step runs at once. Nothing starts on an object that is switched off.

    RoutineHandle Start(Routine routine);
    /// `name` must be a literal.
    RoutineHandle Start(std::string_view name, Routine routine);
    /// Ends every routine of that name, after its current step.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Delayed calls count game time. They survive switching off, and end with the component.

    /// Calls one of the class's listed operations.
    void CallAfter(std::string_view operation, float seconds);
    void CallAfter(float seconds, std::function<void()> action);
    void CallRepeating(std::string_view operation, float firstDelay, float interval);
    void CancelCalls(std::string_view operation);
    void CancelAllCalls();
    bool IsCallPending(std::string_view operation) const;

    // Hooks, for the engine to call. Override them privately.

    /// Once, when the object is first active, even if the component is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, after everything loaded with it was created and before its first step or frame.
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    /// After every OnFrame, the routines and the animation.
    virtual void OnAfterFrame() {}
    /// Immediate-mode drawing.
    virtual void OnOverlay() {}
    virtual void OnDisable() {}
    /// Only for a component that got OnCreate.
    virtual void OnDestroy() {}

    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}
    virtual void OnTriggerBegin(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerEnd(Collider&) {}

    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}

    virtual void OnFocus(bool /*focused*/) {}
    /// The window was hidden or shown again. This has nothing to do with the time scale.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    /// The object changed its layer, or it or an ancestor got another parent.
    virtual void OnHierarchyChanged() {}

protected:
    Component() = default;

private:
    friend class HookList;
    friend class Object;
    friend class Scheduler;
    friend class World;

    bool enabled = true;
    bool created = false;
    bool running = false;
    bool started = false;
    bool doomed = false;
    std::uint8_t hookLists = 0; // one bit for each list that holds it
    int routineCount = 0;
    std::uint64_t sequence = 0; // its place in content order
    Object* owner = nullptr;
};

/// A copy of the component's whole object; the answer is the copy's component of the same class.
template <std::derived_from<Component> T, class... Placement>
Ref<T> Instantiate(const T& original, const Placement&... placement) {
    return Instantiate(original.object(), placement...)->template Get<T>();
}

/// Switches the component's object, unless the reference is empty.
template <std::derived_from<Component> T>
void Switch(const Ref<T>& component, bool on) {
    if (component) component->object().SetActive(on);
}

} // namespace cubeburst
