#include "engine/render/renderer.h"

#include <GLES3/gl3.h>
#include <malloc.h>

#include <utility>

#include "engine/render/camera.h"
#include "engine/render/gl/scene_pass.h"
#include "engine/render/gl/screen_pass.h"
#include "engine/render/quality.h"
#include "engine/scene/engine.h"
#include "engine/window/window.h"

namespace cubeburst {
namespace {

constexpr unsigned kWindowFramebuffer = 0;

void Target(unsigned framebuffer, IVec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
}

/// A software driver allocates and frees megabytes in every frame. Left to itself the C library
/// hands them back to the system each time, and the page faults double the frame time.
void KeepFreedMemory() {
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
#endif
}

} // namespace

/// Everything that needs a context.
struct Renderer::Device {
    explicit Device(bool needsContext)
        : ownWindow(needsContext
                        ? std::make_unique<Window>("Cubeburst", IVec2(16), Window::Mode::OffScreen)
                        : nullptr) {}

    std::unique_ptr<Window> ownWindow;
    gl::Uploads uploads;
    gl::ScenePass scene{uploads};
    gl::ScreenPass screen{uploads};
    gl::Framebuffer offScreen;
    gl::Framebuffer reduced; // the cameras' picture below full quality
};

Renderer::Renderer(Window* window) : window(window) {}

Renderer::~Renderer() = default;

Renderer::Device& Renderer::OpenDevice() {
    if (!device) {
        device = std::make_unique<Device>(window == nullptr);
        if (gl::IsSoftware()) KeepFreedMemory();
        if (window) device->scene.WarmUp();
    }
    device->uploads.DropUnused();
    return *device;
}

void Renderer::Draw() {
    Device& open = OpenDevice();
    ShowFrame();
    DrawFrame(window ? kWindowFramebuffer : open.offScreen.Bind(ScreenSize()));
    open.scene.Flush();
    frameHeld = true;
}

void Renderer::ShowFrame() {
    if (!std::exchange(frameHeld, false)) return;
    if (window) {
        window->Swap();
    } else {
        glFinish();
    }
}

void Renderer::Finish() {
    if (device) glFinish();
}

Picture Renderer::CaptureScreen() {
    DrawFrame(OpenDevice().offScreen.Bind(ScreenSize()));
    return device->offScreen.Read();
}

Picture Renderer::Capture(const Camera& camera) {
    Target(OpenDevice().offScreen.Bind(ScreenSize()), ScreenSize());
    device->scene.Draw(camera, true);
    return device->offScreen.Read();
}

void Renderer::DrawFrame(unsigned framebuffer) {
    const IVec2 screen = ScreenSize();
    const IVec2 size = glm::max(IVec2(Vec2(screen) * Quality::Current().resolution), 1);
    Target(size == screen ? framebuffer : device->reduced.Bind(size), size);
    DrawCameras();
    // The scene's last pixels are filled while the screen's drawing is put together, before the
    // scene is enlarged to the screen, which waits for them.
    device->scene.Flush();
    const DrawList* onTop = screenDrawing ? &screenDrawing() : nullptr;
    if (size != screen) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        Target(framebuffer, screen);
    }
    if (onTop) device->screen.Draw(*onTop, screen);
}

void Renderer::DrawCameras() {
    const std::vector<Ref<Camera>> cameras = Camera::All();
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    for (const Ref<Camera>& camera : cameras)
        device->scene.Draw(*camera, camera == cameras.front());
    statistics = std::exchange(device->scene.statistics, {});
}

} // namespace cubeburst
