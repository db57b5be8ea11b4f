#include "engine/render/renderer.h"

#include <GLES3/gl3.h>
#include <malloc.h>

#include <utility>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl/scene_pass.h"
#include "engine/render/gl/screen_pass.h"
#include "engine/render/quality.h"
#include "engine/render/render_thread.h"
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

/// The C library gives threads arenas of their own, up to eight for each core, and what one thread
/// frees in another's arena waits there for that one: the sound's synthesiser, the load's workers
/// and the driver's threads each left megabytes parked. Two arenas hold a campaign about 20 MB
/// lower, and neither the frames nor the loads were slower. The limit holds only for arenas not yet
/// made, so it is set as the program starts, before a second thread allocates.
[[maybe_unused]] const bool kFewArenas = [] {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 2);
#endif
    return true;
}();

} // namespace

/// Everything that needs the context: it lives on the render thread.
struct Renderer::Device {
    gl::Uploads uploads;
    gl::ScenePass scene{uploads};
    gl::ScreenPass screen{uploads};
    gl::Framebuffer offScreen;
    gl::Framebuffer reduced; // the cameras' picture below full quality

    /// Before anything of a frame is drawn.
    void Load(const std::vector<gl::TextureUpdate>& textures) {
        constexpr int kFramesPerSweep = 60;
        if (++loads % kFramesPerSweep == 0) uploads.DropUnused();
        for (const gl::TextureUpdate& update : textures) uploads.Load(update);
    }

    int loads = 0;
};

/// A frame put together, which the render thread reads while the next is put together.
struct Renderer::Frame {
    IVec2 screen;
    IVec2 size; // of the cameras' picture
    std::vector<gl::TextureUpdate> textures;
    std::vector<gl::SceneRecord> cameras; // the first `cameraCount`; the rest keep their room
    std::size_t cameraCount = 0;
    bool hasOnTop = false;
    DrawList onTop;

    gl::SceneRecord& Record(std::size_t index) {
        if (cameras.size() <= index) cameras.resize(index + 1);
        return cameras[index];
    }
};

Renderer::Renderer(Window* window) : window(window) {
    // The driver builds its code for the usual shaders while the game loads its first scene.
    if (window) Open();
}

Renderer::~Renderer() {
    if (!thread) return;
    // The driver's objects go with the context that made them.
    try {
        thread->Wait();
    } catch (...) { // NOLINT(bugprone-empty-catch): a frame that failed to draw matters no longer
    }
    try {
        thread->Run([this] { device.reset(); });
    } catch (...) { // NOLINT(bugprone-empty-catch): what is left goes with the context
    }
    thread.reset();
}

void Renderer::Open() {
    if (thread) return;
    if (!window)
        ownWindow = std::make_unique<Window>("Cubeburst", IVec2(16), Window::Mode::OffScreen);
    planner = std::make_unique<gl::ScenePlanner>();
    textures = std::make_unique<gl::TextureFeed>();
    for (auto& frame : frames) frame = std::make_unique<Frame>();
    thread = std::make_unique<RenderThread>(window ? *window : *ownWindow);
    try {
        std::string drawer;
        thread->Run([this, &drawer] {
            device = std::make_unique<Device>();
            if (gl::IsSoftware()) KeepFreedMemory();
            drawer = gl::RendererName();
        });
        if (!window) return;
        Log::Info("Drawing with {} through {}", drawer, window->ContextInterface());
        // Not waited for: the first frame is put together in the other one meanwhile.
        Frame& frame = *frames[nextFrame];
        planner->PlanWarmUp(frame.Record(0), *textures);
        textures->Hand(frame.textures);
        thread->Post([this, &frame] {
            device->Load(frame.textures);
            device->scene.Draw(frame.cameras[0]);
        });
        nextFrame = 1 - nextFrame;
    } catch (...) {
        thread.reset();
        throw;
    }
}

Renderer::Frame& Renderer::Plan(bool onTop) {
    Frame& frame = *frames[nextFrame];
    frame.screen = ScreenSize();
    frame.size = glm::max(IVec2(Vec2(frame.screen) * Quality::Current().resolution), 1);
    const std::vector<Ref<Camera>> cameras = Camera::All();
    frame.cameraCount = cameras.size();
    statistics = {};
    for (std::size_t index = 0; index < cameras.size(); ++index) {
        gl::SceneRecord& record = frame.Record(index);
        planner->Plan(*cameras[index], index == 0, record, *textures);
        statistics.drawCalls += record.statistics.drawCalls;
        statistics.instances += record.statistics.instances;
        statistics.triangles += record.statistics.triangles;
    }
    frame.hasOnTop = onTop && screenDrawing;
    if (frame.hasOnTop) {
        frame.onTop = screenDrawing();
        for (const DrawList::Batch& batch : frame.onTop.batches) {
            if (batch.texture) textures->Note(batch.texture);
        }
    }
    textures->Hand(frame.textures);
    return frame;
}

void Renderer::Draw() {
    Open();
    const Frame& frame = Plan(true);
    thread->Post([this, &frame] {
        DrawFrame(*device, frame,
                  window ? kWindowFramebuffer : device->offScreen.Bind(frame.screen));
        window ? window->Swap() : glFinish();
    });
    nextFrame = 1 - nextFrame;
}

void Renderer::Finish() {
    if (thread) thread->Run([] { glFinish(); });
}

void Renderer::WithContext(const std::function<void()>& job) {
    Open();
    thread->Run(job);
}

Picture Renderer::CaptureScreen() {
    Open();
    const Frame& frame = Plan(true);
    Picture picture;
    thread->Run([this, &frame, &picture] {
        DrawFrame(*device, frame, device->offScreen.Bind(frame.screen));
        picture = device->offScreen.Read();
    });
    return picture;
}

Picture Renderer::Capture(const Camera& camera) {
    Open();
    Frame& frame = *frames[nextFrame];
    frame.screen = ScreenSize();
    planner->Plan(camera, true, frame.Record(0), *textures);
    textures->Hand(frame.textures);
    Picture picture;
    thread->Run([this, &frame, &picture] {
        device->Load(frame.textures);
        Target(device->offScreen.Bind(frame.screen), frame.screen);
        device->scene.Draw(frame.cameras[0]);
        picture = device->offScreen.Read();
    });
    return picture;
}

void Renderer::DrawFrame(Device& device, const Frame& frame, unsigned framebuffer) {
    device.Load(frame.textures);
    const IVec2 screen = frame.screen;
    const IVec2 size = frame.size;
    Target(size == screen ? framebuffer : device.reduced.Bind(size), size);
    if (frame.cameraCount == 0) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    for (std::size_t index = 0; index < frame.cameraCount; ++index)
        device.scene.Draw(frame.cameras[index]);
    // The scene's last pixels are filled in while the screen's drawing is transformed, unless
    // the scene is enlarged to the screen first, which waits for them.
    device.scene.Flush();
    if (size != screen) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        Target(framebuffer, screen);
    }
    if (frame.hasOnTop) device.screen.Draw(frame.onTop, screen);
    device.scene.Flush();
}

} // namespace cubeburst
