#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace cubeburst {

class Window;

/// The one thread that speaks to OpenGL, with the window's context current on it. It does one
/// job at a time: the game's thread hands it a frame to draw and goes on with the next one.
class RenderThread {
public:
    /// Takes the window's context over from the calling thread.
    explicit RenderThread(Window& window);
    /// Finishes the job in hand and lets go of the context.
    ~RenderThread();
    RenderThread(const RenderThread&) = delete;
    RenderThread& operator=(const RenderThread&) = delete;

    /// Starts a job once the one before has ended. Throws what that one threw.
    void Post(std::function<void()> job);
    /// Waits until the job in hand has ended. Throws what it threw.
    void Wait();
    /// Does a job and waits for it.
    void Run(std::function<void()> job) {
        Post(std::move(job));
        Wait();
    }

private:
    void Serve(const std::stop_token& stop);
    /// With the lock held, once the thread is idle.
    void RethrowFailure();

    Window& window;
    std::mutex mutex; // guards everything below
    std::condition_variable_any changed;
    std::function<void()> job; // waiting or in hand
    bool busy = false;
    std::exception_ptr failure;
    std::jthread thread; // last, so that it starts once the rest is ready
};

} // namespace cubeburst
