#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/time.h"

// Routines are coroutines owned by a component:
//
//     Routine Door::Swing() {
//         co_await Seconds(warning);
//         co_await Slide(open);          // another routine, run as part of this one
//         while (blocked) co_await NextFrame();
//     }
//
// Take parameters by value: a reference would dangle after the first wait. g++ 12 also miscompiles
// owning temporaries inside a co_await expression (a lambda that captures a string or a Ref, a
// braced struct that holds one, `?:` on class objects), so put such a value in a named local
// first. Never make a capturing lambda a coroutine.
namespace cubeburst {

/// The points of a frame at which routines wake up.
enum class RoutinePhase { Frame, PhysicsStep, EndOfFrame };

/// Anything a routine can wait for. It is asked once a frame, starting with the next one.
template <class W>
concept Wait = requires(W wait) {
    { wait.keepWaiting() } -> std::same_as<bool>;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    bool IsDone() const { return handle.done(); }
    /// Whether its wait ends at this point of the frame.
    bool IsDue(RoutinePhase phase) const;
    /// Runs up to the next wait, and passes on whatever the routine throws.
    void Step();

private:
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle handle) : handle(handle) {}

    Handle handle;
};

struct Routine::promise_type {
    template <Wait W>
    struct Waiting : std::suspend_always {
        explicit Waiting(W wait) : wait(std::move(wait)) {}

        void await_suspend(Handle routine) {
            promise_type& promise = routine.promise();
            promise.wait = &wait;
            promise.keepWaiting = [](void* w) { return static_cast<W*>(w)->keepWaiting(); };
            promise.waitingSince = Time::Frame();
            promise.phase = RoutinePhase::Frame;
            if constexpr (requires { W::kPhase; }) promise.phase = W::kPhase;
        }

        W wait;
    };

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    template <Wait W>
    Waiting<W> await_transform(W awaited) {
        return Waiting<W>(std::move(awaited));
    }
    std::suspend_always await_transform(Routine&& routine) {
        inner = std::make_unique<Routine>(std::move(routine));
        return {};
    }

    std::unique_ptr<Routine> inner;
    void* wait = nullptr;
    bool (*keepWaiting)(void*) = nullptr;
    int waitingSince = 0;
    RoutinePhase phase = RoutinePhase::Frame;
    std::exception_ptr failure;
};

/// A started routine. Waiting for it waits until it has ended or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    /// Takes effect after the routine's current step, if it is in one.
    void Stop() const;
    bool keepWaiting() const { return IsRunning(); }

private:
    friend class Scheduler;
    struct Task;

    explicit RoutineHandle(std::weak_ptr<Task> task) : task(std::move(task)) {}

    std::weak_ptr<Task> task;
};

template <RoutinePhase Phase>
struct NextPhase {
    static constexpr RoutinePhase kPhase = Phase;
    bool keepWaiting() const { return false; }
};
using NextFrame = NextPhase<RoutinePhase::Frame>;
using NextPhysicsStep = NextPhase<RoutinePhase::PhysicsStep>;
/// After this frame has been drawn.
using EndOfFrame = NextPhase<RoutinePhase::EndOfFrame>;

template <double (*Clock)()>
class Countdown {
public:
    explicit Countdown(float seconds) : end(Clock() + seconds) {}
    bool keepWaiting() const { return Clock() + kRounding < end; }

private:
    static constexpr double kRounding = 1e-6; // sixty sixtieths must make a second
    double end;
};
/// Game time: a pause holds it up.
using Seconds = Countdown<Time::PreciseNow>;
using RealSeconds = Countdown<Time::PreciseReal>;

/// `co_await Until([this] { return landed; });`
template <class Condition>
class Until {
public:
    explicit Until(Condition condition) : condition(std::move(condition)) {}
    bool keepWaiting() { return !condition(); }

private:
    Condition condition;
};

} // namespace cubeburst
