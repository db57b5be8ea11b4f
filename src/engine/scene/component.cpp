/*
 * Forwards a component's requests for routines and delayed calls to the current world's scheduler,
 * passing the component along with each. A call scheduled by name is first looked up among the
 * operations of the class, so a misspelt name throws when it is scheduled, not when it falls due.
 * Switching and destroying only set a flag here and tell the world, which does the rest.
 */
#include "engine/scene/component.h"

#include <fmt/core.h>

#include "engine/scene/world.h"

namespace cubeburst {
namespace {

Scheduler& CurrentScheduler() {
    return World::Current().scheduler;
}

void ScheduleOperation(Component& component, std::string_view name, float delay,
                       std::optional<float> interval) {
    const Operation* operation = component.GetClass().FindOperation(name);
    if (!operation) throw std::logic_error(fmt::format("'{}' is not a listed operation", name));
    // Filed under the class's own spelling of the name, since the text behind the caller's view
    // may not outlive this function.
    CurrentScheduler().AddCall(component, operation->name, delay, interval,
                               [&component, operation] { operation->call(component, {}); });
}

} // namespace

COMPONENT(Component) {
    PROPERTY(enabled, IsEnabled, SetEnabled);
    OPERATIONS(SetEnabled);
}

void Component::SetEnabled(bool on) {
    if (std::exchange(enabled, on) != on) World::Current().UpdateRunning(*this);
}

void Component::DestroyComponent() {
    // The first component in the list is the transform, which the object must keep.
    if (this == owner->ComponentList().front().get())
        throw std::logic_error("an object cannot lose its transform");
    // A second request finds the flag already set, so the world is told just once.
    if (!std::exchange(doomed, true)) World::Current().Doom(*this);
}

RoutineHandle Component::Start(Routine routine) {
    return Start({}, std::move(routine));
}

RoutineHandle Component::Start(std::string_view name, Routine routine) {
    return CurrentScheduler().Start(*this, name, std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
    CurrentScheduler().Stop(*this, name);
}

void Component::StopAllRoutines() {
    // No name at all means every routine; the empty name is the one Start(Routine) gives.
    CurrentScheduler().Stop(*this, std::nullopt);
}

bool Component::IsRoutineRunning(std::string_view name) const {
    return CurrentScheduler().IsRunning(*this, name);
}

void Component::CallAfter(std::string_view operation, float seconds) {
    ScheduleOperation(*this, operation, seconds, std::nullopt);
}

void Component::CallAfter(float seconds, std::function<void()> action) {
    CurrentScheduler().AddCall(*this, {}, seconds, std::nullopt, std::move(action));
}

void Component::CallRepeating(std::string_view operation, float firstDelay, float interval) {
    ScheduleOperation(*this, operation, firstDelay, interval);
}

void Component::CancelCalls(std::string_view operation) {
    CurrentScheduler().CancelCalls(*this, operation);
}

void Component::CancelAllCalls() {
    CurrentScheduler().CancelCalls(*this, std::nullopt);
}

bool Component::IsCallPending(std::string_view operation) const {
    return CurrentScheduler().IsCallPending(*this, operation);
}

} // namespace cubeburst
