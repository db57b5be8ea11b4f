#include "engine/render/render_thread.h"

#include <pthread.h>

#include <utility>

#include "engine/window/window.h"

namespace cubeburst {

RenderThread::RenderThread(Window& window) : window(window) {
    window.ReleaseContext();
    busy = true; // until the context is current over there
    job = [&window] { window.TakeContext(); };
    thread = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
}

RenderThread::~RenderThread() {
    thread.request_stop();
    thread.join();
}

void RenderThread::Post(std::function<void()> next) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return !busy; });
    RethrowFailure();
    job = std::move(next);
    busy = true;
    changed.notify_all();
}

void RenderThread::Wait() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return !busy; });
    RethrowFailure();
}

void RenderThread::RethrowFailure() {
    if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
}

void RenderThread::Serve(const std::stop_token& stop) {
    pthread_setname_np(pthread_self(), "render");
    std::unique_lock lock(mutex);
    while (true) {
        // A job that is waiting is done even when the thread is asked to stop, as the game's
        // thread may be waiting for it.
        changed.wait(lock, stop, [this] { return busy; });
        if (!busy) break;
        lock.unlock();
        std::exception_ptr thrown;
        try {
            job();
        } catch (...) {
            thrown = std::current_exception();
        }
        lock.lock();
        job = nullptr;
        if (thrown && !failure) failure = thrown;
        busy = false;
        changed.notify_all();
    }
    window.LeaveThread();
}

} // namespace cubeburst
