#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace cubeburst {

/// One thing that the player did with a device. Positions are pixels from the bottom left, and
/// motion counts upwards as positive.
struct DeviceEvent {
    enum class Kind {
        Key, // name, value 1 or 0. Mouse buttons are "MouseLeft", "MouseRight", "MouseMiddle".
        MouseMove,  // position, motion
        MouseWheel, // motion, in notches
        FingerDown, // finger, position
        FingerMove,
        FingerUp,
        Pad, // name, value: -1..1 for a stick (down is positive), else 0..1
        PadRemoved,
    };

    Kind kind = Kind::Key;
    std::string name; // as SDL spells it: "W", "Left Shift", "leftx", "righttrigger"
    float value = 0;
    int finger = 0;
    Vec2 position;
    Vec2 motion;
};

/// What has happened since the last look.
struct WindowEvents {
    std::vector<DeviceEvent> input;
    bool closed = false;
};

/// The message is meant for the player.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The desktop window with its OpenGL ES 3.0 context, which is current on the thread that made it
/// until another thread takes it over.
class Window {
public:
    enum class Mode {
        Windowed,
        FullScreen,
        OffScreen, // needs no display; draw into a framebuffer object
    };

    /// Throws a WindowError when there is no display or no usable OpenGL. Without `waitForDisplay`
    /// a swap does not wait for the display's refresh, for measuring how fast frames can come.
    Window(const std::string& title, IVec2 size, Mode mode, bool waitForDisplay = true);
    ~Window();

    /// Alt+Enter is dealt with here, and controllers are picked up as they are plugged in.
    WindowEvents Poll();
    /// On the thread whose context is current.
    void Swap();
    /// Makes the context current on the calling thread. It must be current on no other.
    void TakeContext();
    /// Leaves the calling thread without a current context.
    void ReleaseContext();
    /// Releases the context and what SDL keeps for the calling thread, which is about to end.
    void LeaveThread();

    /// Of the drawable area, in pixels.
    IVec2 Size() const;
    /// How the context was made: "GLX" or "EGL".
    std::string_view ContextInterface() const;
    bool HasFocus() const;
    bool IsHidden() const;
    /// A captured cursor is hidden and reports only motion.
    void CaptureCursor(bool captured);
    /// True on a device with a touch screen and no mouse.
    bool IsTouchOnly() const;

    /// Whether a DeviceEvent can carry that name, spelt exactly so. These need no window.
    static bool IsKeyName(std::string_view name);
    static bool IsPadName(std::string_view name);

private:
    struct Native;
    std::unique_ptr<Native> native;
};

} // namespace cubeburst
