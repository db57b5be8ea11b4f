#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace cubeburst {

/// Runs every component's routines and delayed calls, each kind in the order in which they began.
class Scheduler {
public:
    /// Nothing stands for every name.
    using NameFilter = std::optional<std::string_view>;

    RoutineHandle Start(Component& owner, std::string_view name, Routine routine);
    void Stop(const Component& owner, NameFilter name);
    bool IsRunning(const Component& owner, std::string_view name) const;
    void RunRoutines(RoutinePhase phase);

    /// Without an `interval` the call happens once.
    void AddCall(Entity& owner, std::string_view name, float delay, std::optional<float> interval,
                 std::function<void()> action);
    void CancelCalls(const Entity& owner, NameFilter name);
    bool IsCallPending(const Entity& owner, std::string_view name) const;
    void RunDueCalls();

    /// Frees what has ended. Never call it from inside a routine or a call.
    void Sweep();

private:
    friend class RoutineHandle;
    using Task = RoutineHandle::Task;

    struct Call {
        Ref<Entity> owner; // cleared when the call is over
        std::string_view name;
        double due = 0;
        std::optional<float> interval;
        std::function<void()> action;
    };

    static void Step(Task& task);
    static void End(Task& task);

    std::vector<std::shared_ptr<Task>> tasks;
    std::vector<Call> calls;
};

} // namespace cubeburst
