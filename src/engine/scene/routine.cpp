/*
 * Decides when a suspended routine may go on and runs it to its next wait, handing both jobs to
 * the nested routine while there is one.
 */
#include "engine/scene/routine.h"

namespace cubeburst {

bool Routine::IsDue(RoutinePhase phase) const {
    const promise_type& promise = handle.promise();
    if (promise.inner) return promise.inner->IsDue(phase);
    if (promise.phase != phase) return false;
    // Without this, NextFrame, which never asks to keep waiting, could end in the frame it began.
    if (phase == RoutinePhase::Frame && promise.waitingSince == Time::Frame()) return false;
    return !promise.keepWaiting(promise.wait);
}

void Routine::Step() {
    promise_type& promise = handle.promise();
    // Entering an inner routine and returning from it take no time.
    do {
        if (promise.inner) {
            promise.inner->Step();
            if (!promise.inner->IsDone()) return;
            promise.inner.reset();
        }
        handle.resume();
        if (promise.failure) std::rethrow_exception(promise.failure);
    } while (promise.inner);
}

} // namespace cubeburst
