/*
 * Checks that jobs run in order on another thread that holds the GL context, and that their
 * exceptions reach the posting thread.
 */
#include "engine/render/render_thread.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/window/window.h"

namespace cubeburst {
namespace {

TEST(RenderThread, DoesJobsInOrderWithTheContextAndPassesOnWhatOneThrew) {
    Window window("Cubeburst", IVec2(16), Window::Mode::OffScreen);
    RenderThread thread(window);
    std::vector<int> done;
    const std::thread::id game = std::this_thread::get_id();
    bool elsewhere = false;
    const GLubyte* renderer = nullptr;
    // The number is captured by value, since a job may run after the loop has moved on.
    for (int job = 0; job < 3; ++job) thread.Post([&, job] { done.push_back(job); });
    // Run returns only when its job is done, and the earlier ones with it, so the locals can be
    // read below without a lock.
    thread.Run([&] {
        elsewhere = std::this_thread::get_id() != game;
        renderer = glGetString(GL_RENDERER);
    });
    EXPECT_EQ(done, (std::vector{0, 1, 2}));
    EXPECT_TRUE(elsewhere);
    EXPECT_NE(renderer, nullptr) << "the context went along";

    // What a job throws comes out once, wherever the game's thread next waits.
    thread.Post([] { throw WindowError("refused"); });
    EXPECT_THROW(thread.Post([&] { done.push_back(3); }), WindowError);
    // The error was used up by the throw above, so the thread takes work again.
    thread.Run([&] { done.push_back(4); });
    EXPECT_EQ(done.back(), 4);
    thread.Post([] { throw WindowError("refused"); });
    EXPECT_THROW(thread.Wait(), WindowError);
    EXPECT_NO_THROW(thread.Wait());
}

} // namespace
} // namespace cubeburst
