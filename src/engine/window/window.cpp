#include "engine/window/window.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <utility>

#include <SDL.h>
#include <fmt/core.h>

namespace cubeburst {
namespace {

constexpr std::array<std::string_view, 3> kMouseButtons{"MouseLeft", "MouseMiddle", "MouseRight"};

[[noreturn]] void Fail(std::string_view what) {
    throw WindowError(fmt::format("{} ({})", what, SDL_GetError()));
}

/// Graphics drivers never free some of their memory. Unloading one would make that look like a
/// leak.
void KeepLibrariesLoaded() {
    std::vector<std::string> libraries;
    const auto collect = [](dl_phdr_info* info, std::size_t, void* list) {
        static_cast<std::vector<std::string>*>(list)->emplace_back(info->dlpi_name);
        return 0;
    };
    dl_iterate_phdr(collect, &libraries);
    for (const std::string& library : libraries)
        dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

/// Whether the context current on this thread came through EGL, which SDL does not say.
bool IsEglContextCurrent() {
    void* egl = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!egl) return false;
    const auto currentContext = reinterpret_cast<void* (*)()>(dlsym(egl, "eglGetCurrentContext"));
    const bool current = currentContext && currentContext();
    dlclose(egl);
    return current;
}

/// SDL cannot tell, but the device manager names a link after every mouse and touchpad.
bool HasMouse() {
    std::error_code error;
    for (const auto& link : std::filesystem::directory_iterator("/dev/input/by-path", error)) {
        if (link.path().string().ends_with("-event-mouse")) return true;
    }
    return static_cast<bool>(error);
}

struct Library {
    explicit Library(Window::Mode mode) {
        const bool offScreen = mode == Window::Mode::OffScreen;
        if (offScreen)
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offScreen ? "1" : "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("There is no display to open a window on");
        // The game is playable without controllers.
        if (!offScreen) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library() { SDL_Quit(); }
};

/// Keys are named by their place on a US keyboard, so that WASD is the same shape on every layout.
DeviceEvent KeyEvent(const SDL_KeyboardEvent& key) {
    return {.name = SDL_GetScancodeName(key.keysym.scancode),
            .value = key.state == SDL_PRESSED ? 1.f : 0.f};
}

std::optional<IVec2> ScreenSize(int display) {
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(std::max(display, 0), &desktop) != 0) return std::nullopt;
    return IVec2(desktop.w, desktop.h);
}

DeviceEvent PadEvent(const char* name, float value) {
    return {.kind = DeviceEvent::Kind::Pad, .name = name ? name : "", .value = value};
}

} // namespace

struct Window::Native {
    explicit Native(Mode mode) : library(mode) {}

    IVec2 Size() const {
        IVec2 size;
        SDL_GL_GetDrawableSize(window.get(), &size.x, &size.y);
        return size;
    }

    bool Has(SDL_WindowFlags flag) const { return (SDL_GetWindowFlags(window.get()) & flag) != 0; }

    /// From the window's own units, counted from the top, to pixels counted from the bottom.
    Vec2 ToPixels(int x, int y) const {
        IVec2 units;
        SDL_GetWindowSize(window.get(), &units.x, &units.y);
        return Vec2(x, units.y - y) * Vec2(Size()) / Vec2(glm::max(units, IVec2(1)));
    }

    /// Fingers are numbered from 0, with the lowest number that is free.
    DeviceEvent FingerEvent(const SDL_TouchFingerEvent& touch, DeviceEvent::Kind kind) {
        auto slot = std::ranges::find(fingers, std::optional(touch.fingerId));
        if (slot == fingers.end()) slot = std::ranges::find(fingers, std::optional<SDL_FingerID>());
        if (slot == fingers.end()) slot = fingers.emplace(slot);
        *slot = kind == DeviceEvent::Kind::FingerUp ? std::nullopt : std::optional(touch.fingerId);
        return {.kind = kind,
                .finger = static_cast<int>(slot - fingers.begin()),
                .position = Vec2(touch.x, 1 - touch.y) * Vec2(Size())};
    }

    std::optional<DeviceEvent> Translate(const SDL_Event& event);

    // Without a window manager nobody makes the window fill the screen, while SDL reports the
    // screen's size as the window's: so the window is sized by hand both ways.
    void SwitchFullScreen() {
        SDL_Window* const handle = window.get();
        if (Has(SDL_WINDOW_FULLSCREEN)) {
            SDL_SetWindowFullscreen(handle, 0);
            SDL_SetWindowSize(handle, windowedSize.x, windowedSize.y);
            SDL_SetWindowPosition(handle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            return;
        }
        SDL_GetWindowSize(handle, &windowedSize.x, &windowedSize.y);
        if (const auto screen = ScreenSize(SDL_GetWindowDisplayIndex(handle))) {
            SDL_SetWindowPosition(handle, 0, 0);
            SDL_SetWindowSize(handle, screen->x, screen->y);
        }
        SDL_SetWindowFullscreen(handle, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    Library library;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, void (*)(SDL_GLContext)> context{nullptr, SDL_GL_DeleteContext};
    std::vector<std::optional<SDL_FingerID>> fingers;
    bool cursorCaptured = false;
    std::string contextInterface;
    IVec2 windowedSize; // to return to from the full screen
};

std::optional<DeviceEvent> Window::Native::Translate(const SDL_Event& event) {
    using Kind = DeviceEvent::Kind;
    switch (event.type) {
    case SDL_KEYDOWN:
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0) {
            SwitchFullScreen();
            break;
        }
        return KeyEvent(event.key);
    case SDL_KEYUP: return KeyEvent(event.key);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button > kMouseButtons.size()) break;
        return DeviceEvent{.name = std::string(kMouseButtons[event.button.button - 1]),
                           .value = event.button.state == SDL_PRESSED ? 1.f : 0.f};
    case SDL_MOUSEMOTION:
        return DeviceEvent{.kind = Kind::MouseMove,
                           .position = ToPixels(event.motion.x, event.motion.y),
                           .motion = Vec2(event.motion.xrel, -event.motion.yrel)};
    case SDL_MOUSEWHEEL:
        return DeviceEvent{.kind = Kind::MouseWheel, .motion = Vec2(event.wheel.x, event.wheel.y)};
    case SDL_FINGERDOWN: return FingerEvent(event.tfinger, Kind::FingerDown);
    case SDL_FINGERMOTION: return FingerEvent(event.tfinger, Kind::FingerMove);
    case SDL_FINGERUP: return FingerEvent(event.tfinger, Kind::FingerUp);
    case SDL_CONTROLLERAXISMOTION:
        return PadEvent(
            SDL_GameControllerGetStringForAxis(
                static_cast<SDL_GameControllerAxis>(event.caxis.axis)),
            std::max(static_cast<float>(event.caxis.value) / SDL_JOYSTICK_AXIS_MAX, -1.f));
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return PadEvent(SDL_GameControllerGetStringForButton(
                            static_cast<SDL_GameControllerButton>(event.cbutton.button)),
                        event.cbutton.state == SDL_PRESSED ? 1 : 0);
    case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
        SDL_GameControllerClose(SDL_GameControllerFromInstanceID(event.cdevice.which));
        return DeviceEvent{.kind = Kind::PadRemoved};
    default: break;
    }
    return std::nullopt;
}

Window::Window(const std::string& title, IVec2 size, Mode mode, bool waitForDisplay)
    : native(std::make_unique<Native>(mode)) {
    // Without a display SDL falls back to a driver that shows nothing, and the game would run
    // unseen.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (mode != Mode::OffScreen && (driver == "offscreen" || driver == "dummy") &&
        !SDL_getenv("SDL_VIDEODRIVER")) {
        throw WindowError("There is no display to open a window on");
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    native->windowedSize = size;
    if (mode == Mode::FullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        size = ScreenSize(0).value_or(size);
    }
    const auto open = [&] {
        native->context.reset();
        native->window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, size.x, size.y, flags));
        if (native->window) native->context.reset(SDL_GL_CreateContext(native->window.get()));
    };
    // On X11 the context comes through GLX where it offers OpenGL ES 3.0, and through EGL where
    // it does not. A software driver's EGL sends every frame through the X socket, which costs
    // more than drawing some scenes, while its GLX shares the picture's memory with the server.
    // Should GLX promise a context and then fail to make one, EGL gets its turn.
    open();
    if (!native->context && driver == "x11" &&
        !SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        open();
    }
    KeepLibrariesLoaded();
    if (!native->context) Fail("OpenGL ES 3.0 is not available");
    native->contextInterface = IsEglContextCurrent() ? "EGL" : driver == "x11" ? "GLX" : driver;

    SDL_SetWindowMinimumSize(native->window.get(), 320, 180);
    SDL_GL_SetSwapInterval(waitForDisplay ? 1 : 0);
    SDL_StopTextInput(); // a held key must not open an input method's pop-up
}

Window::~Window() = default;

WindowEvents Window::Poll() {
    WindowEvents events;
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        events.closed |= event.type == SDL_QUIT;
        if (auto input = native->Translate(event)) events.input.push_back(std::move(*input));
    }
    return events;
}

void Window::Swap() {
    SDL_GL_SwapWindow(native->window.get());
}

void Window::TakeContext() {
    if (SDL_GL_MakeCurrent(native->window.get(), native->context.get()) != 0)
        Fail("The OpenGL context could not be moved to the drawing thread");
}

void Window::ReleaseContext() {
    SDL_GL_MakeCurrent(native->window.get(), nullptr);
}

void Window::LeaveThread() {
    ReleaseContext();
    SDL_TLSCleanup(); // SDL frees it by itself only for threads of its own making
}

std::string_view Window::ContextInterface() const {
    return native->contextInterface;
}

IVec2 Window::Size() const {
    return native->Size();
}

bool Window::HasFocus() const {
    return native->Has(SDL_WINDOW_INPUT_FOCUS);
}

bool Window::IsHidden() const {
    return native->Has(SDL_WINDOW_MINIMIZED) || native->Has(SDL_WINDOW_HIDDEN);
}

void Window::CaptureCursor(bool captured) {
    if (std::exchange(native->cursorCaptured, captured) != captured)
        SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

bool Window::IsTouchOnly() const {
    bool hasTouchScreen = false;
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        hasTouchScreen |= SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT;
    }
    return hasTouchScreen && !HasMouse();
}

bool Window::IsKeyName(std::string_view name) {
    if (std::ranges::find(kMouseButtons, name) != kMouseButtons.end()) return true;
    return !name.empty() &&
           SDL_GetScancodeName(SDL_GetScancodeFromName(std::string(name).c_str())) == name;
}

bool Window::IsPadName(std::string_view name) {
    const std::string text(name);
    const char* axis =
        SDL_GameControllerGetStringForAxis(SDL_GameControllerGetAxisFromString(text.c_str()));
    const char* button =
        SDL_GameControllerGetStringForButton(SDL_GameControllerGetButtonFromString(text.c_str()));
    return (axis && axis == name) || (button && button == name);
}

} // namespace cubeburst
