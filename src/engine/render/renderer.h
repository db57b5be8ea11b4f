#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/scene/system.h"

namespace cubeburst {

namespace gl {
class ScenePlanner;
class TextureFeed;
} // namespace gl

class Camera;
class RenderThread;
class Window;

/// Draws the cameras in order of depth, and then the UI. It works out on the game's thread what
/// each camera sees, and leaves it to a thread of its own to hand that to OpenGL, while the game
/// goes on with the next frame. Off screen it touches OpenGL only once it draws; with a window it
/// starts at once.
class Renderer : public SingleSystem<Renderer> {
public:
    /// What the last frame took.
    struct Statistics {
        int drawCalls = 0;
        int instances = 0;
        int triangles = 0;
    };

    /// The window must outlive it. Without one it draws off screen.
    explicit Renderer(Window* window = nullptr);
    ~Renderer() override;

    /// Asked once in each drawn frame for what goes on top.
    void SetScreenDrawing(std::function<const DrawList&()> source) {
        screenDrawing = std::move(source);
    }

    /// Puts this frame together and hands it over to be drawn and shown, once the frame before has
    /// been: on the window by swapping, off screen by waiting until its pixels are filled in.
    void Draw() override;
    /// Waits until everything asked for has been drawn.
    void Finish();
    /// Does a job on the render thread, where the OpenGL context is current, once the frames
    /// handed over before are drawn, and waits for it.
    void WithContext(const std::function<void()>& job);
    const Statistics& LastFrame() const { return statistics; }

    // Both draw afresh at the screen's size, and throw a WindowError when there is no OpenGL.
    Picture CaptureScreen();
    Picture Capture(const Camera& camera);

private:
    struct Device;
    struct Frame;

    /// Starts the render thread, and the window it draws into when there is none.
    void Open();
    /// The next frame, put together. `onTop` includes the screen's drawing.
    Frame& Plan(bool onTop);
    static void DrawFrame(Device& device, const Frame& frame, unsigned framebuffer);

    Window* window;
    std::unique_ptr<Window> ownWindow; // off screen, made when there is no window
    std::unique_ptr<RenderThread> thread;
    std::unique_ptr<Device> device; // on the render thread, made and dropped there
    std::unique_ptr<gl::ScenePlanner> planner;
    std::unique_ptr<gl::TextureFeed> textures;
    // One is put together while the other is drawn.
    std::array<std::unique_ptr<Frame>, 2> frames;
    std::size_t nextFrame = 0;
    std::function<const DrawList&()> screenDrawing;
    Statistics statistics;
};

} // namespace cubeburst
