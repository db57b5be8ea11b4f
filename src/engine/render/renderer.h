#pragma once

#include <functional>
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/scene/system.h"

namespace cubeburst {

class Camera;
class Window;

/// Draws the cameras in order of depth, and then the UI. It touches OpenGL only once it draws.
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

    /// Shows the frame before, if it is still held back, then draws this one and sets it being
    /// filled in.
    void Draw() override;
    /// Shows the frame drawn last, once it is whole: on the window by swapping, off screen by
    /// waiting for it. A loop that is short of time calls this late, or leaves it to the next
    /// frame's drawing, so that a software driver's threads fill the picture in while the next
    /// frame is simulated.
    void ShowFrame();
    /// Waits until everything asked for has been drawn.
    void Finish();
    const Statistics& LastFrame() const { return statistics; }

    // Both draw afresh at the screen's size, and throw a WindowError when there is no OpenGL.
    Picture CaptureScreen();
    Picture Capture(const Camera& camera);

private:
    struct Device;

    Device& OpenDevice();
    void DrawFrame(unsigned framebuffer);
    void DrawCameras();

    Window* window;
    std::unique_ptr<Device> device;
    std::function<const DrawList&()> screenDrawing;
    Statistics statistics;
    bool frameHeld = false; // drawn and not shown yet
};

} // namespace cubeburst
