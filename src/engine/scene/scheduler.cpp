/*
 * Runs the routines and delayed calls that components and other entities own. What ends is only
 * marked, a task by `ended` and a call by its empty owner, and keeps its place until Sweep,
 * because it may be ended from inside its own step or action. Start takes a routine's first step
 * at once, and RunRoutines takes the later ones. The owner's routineCount follows its tasks that
 * have not ended.
 */
#include "engine/scene/scheduler.h"

#include "engine/scene/faults.h"

namespace cubeburst {

struct RoutineHandle::Task {
    Ref<Component> owner;
    // A view, so the text must outlive the task.
    std::string_view name;
    Routine routine;
    bool ended = false; // the routine itself is freed later, since it may be in mid-step
};

bool RoutineHandle::IsRunning() const {
    const auto running = task.lock();
    return running && !running->ended;
}

void RoutineHandle::Stop() const {
    if (const auto running = task.lock()) Scheduler::End(*running);
}

RoutineHandle Scheduler::Start(Component& owner, std::string_view name, Routine routine) {
    if (!owner.IsAlive() || !owner.object().IsActive()) return {};
    const std::shared_ptr<Task> task(new Task{&owner, name, std::move(routine)});
    // Listed and counted before its first step, so that a step which stops its own routines finds
    // this one and the count stays right.
    tasks.push_back(task);
    ++owner.routineCount;
    Step(*task);
    return RoutineHandle(task);
}

void Scheduler::Stop(const Component& owner, NameFilter name) {
    for (std::size_t i = 0; i < tasks.size() && owner.routineCount > 0; ++i) {
        if (tasks[i]->owner == &owner && (!name || tasks[i]->name == name)) End(*tasks[i]);
    }
}

bool Scheduler::IsRunning(const Component& owner, std::string_view name) const {
    return std::ranges::any_of(tasks, [&](const auto& task) {
        return !task->ended && task->owner == &owner && task->name == name;
    });
}

void Scheduler::RunRoutines(RoutinePhase phase) {
    // By index, because a step may start further routines.
    for (std::size_t i = 0, count = tasks.size(); i < count; ++i) {
        // Tasks are held by pointer, so this reference survives growth of the vector.
        Task& task = *tasks[i];
        try {
            if (!task.ended && task.routine.IsDue(phase)) Step(task);
        } catch (const std::exception& error) { // from a wait's condition
            Faults::Record(task.owner.Get(), error.what());
            End(task);
        }
    }
}

void Scheduler::Step(Task& task) {
    // Stays false when the step throws, so a failed routine ends just like a finished one.
    bool suspended = false;
    Guarded(task.owner.Get(), [&] {
        task.routine.Step();
        suspended = !task.routine.IsDone();
    });
    if (!suspended) End(task);
}

void Scheduler::End(Task& task) {
    // The exchange lets a second End do nothing, so the count drops once per task.
    if (!std::exchange(task.ended, true) && task.owner) --task.owner->routineCount;
}

void Scheduler::AddCall(Entity& owner, std::string_view name, float delay,
                        std::optional<float> interval, std::function<void()> action) {
    calls.push_back({&owner, name, Time::PreciseNow() + delay, interval, std::move(action)});
}

void Scheduler::CancelCalls(const Entity& owner, NameFilter name) {
    for (Call& call : calls) {
        if (call.owner == &owner && (!name || call.name == name)) call.owner = nullptr;
    }
}

bool Scheduler::IsCallPending(const Entity& owner, std::string_view name) const {
    return std::ranges::any_of(
        calls, [&](const Call& call) { return call.owner == &owner && call.name == name; });
}

void Scheduler::RunDueCalls() {
    const double now = Time::PreciseNow() + 1e-6; // sixty sixtieths must make a second
    for (std::size_t i = 0, count = calls.size(); i < count; ++i) {
        if (!calls[i].owner || calls[i].due > now) continue;
        const Call call = calls[i]; // the action may add calls and so move this one
        // Settled before the action runs, so that a CancelCalls from inside it is not overwritten.
        if (call.interval) {
            // Counts from the due time to avoid drift: due at 2.0 with an interval of 0.5 and run
            // at 2.1, it is next due at 2.5. Run at 3.0, it is due again at about 3.0, and the
            // missed repeats are dropped.
            calls[i].due = std::max(call.due + *call.interval, now);
        } else {
            calls[i].owner = nullptr;
        }
        Guarded(call.owner.Get(), call.action);
    }
}

void Scheduler::Sweep() {
    std::erase_if(tasks, [](const auto& task) { return task->ended; });
    // A destroyed owner also tests false, so its calls go without being cancelled.
    std::erase_if(calls, [](const Call& call) { return !call.owner; });
}

} // namespace cubeburst
