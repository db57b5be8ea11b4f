#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace cubeburst {

struct DeviceEvent;

enum class Device { Keyboard, Controller, Touch };

/// One finger on the screen, in pixels from the bottom left. It is seen to begin and to end in
/// different frames, however short the tap.
struct Touch {
    enum class Phase { Began, Held, Ended, Cancelled };
    /// A free cursor counts as this finger while its left button is down.
    static constexpr int kMouseFinger = -1;

    bool IsOver() const { return phase == Phase::Ended || phase == Phase::Cancelled; }

    int finger = 0;
    Phase phase = Phase::Began;
    Vec2 position;
    Vec2 delta; // since the last frame
    Vec2 start;
};

/// An axis that an on-screen control writes and anyone can read by name.
struct VirtualAxis {
    std::string name;
    float value = 0;
};

/// The devices as they are in this frame. Buttons and axes are named in `content/input.yaml`, and
/// asking for any other name throws. A press lasts at least one frame.
class Input {
public:
    /// Queues an event for the next frame.
    static void Push(const DeviceEvent& event);

    static bool Held(std::string_view button);
    /// True in the frame in which it went down.
    static bool Pressed(std::string_view button);
    /// Neither smoothed nor given a dead zone. Right and up are positive.
    static float Axis(std::string_view axis);
    /// What the axis's sources are multiplied by.
    static float AxisScale(std::string_view axis);
    /// What is written on the button's key, or on its controller button while one is in use.
    static std::string Hint(std::string_view button);

    // Single keys, named as in a DeviceEvent.
    static bool KeyHeld(std::string_view key);
    static bool KeyPressed(std::string_view key);

    /// Escape, or the controller's cancel button while the game is not being steered.
    static bool BackPressed();
    /// Hides this frame's back key from whoever asks later.
    static void ConsumeBack();

    /// In the order in which they came down.
    static const std::vector<Touch>& Touches();
    /// Whether a finger or the free cursor's left button came down in this frame.
    static bool PointerPressed();
    static Vec2 MousePosition();
    /// In notches; up is positive.
    static float Wheel();

    /// Replaces any axis of that name.
    static std::shared_ptr<VirtualAxis> RegisterVirtualAxis(const std::string& name);
    static void UnregisterVirtualAxis(std::string_view name);
    static bool HasVirtualAxis(std::string_view name);
    /// 0 when there is no such axis.
    static float VirtualValue(std::string_view name);

    /// This frame's swipe over the touch-look areas: their "Mouse X" and "Mouse Y".
    static Vec2 TouchLook();
    static void AddTouchLook(Vec2 amount);

    /// In touch mode the thumb controls show, and the mouse is nothing but a finger.
    static bool IsTouchMode();
    static void SetTouchMode(bool on);
    static Device LastDevice();

    /// The game's wish to steer with the mouse. It ends with the scene.
    static void SetCursorCaptured(bool wanted);
    /// The wish, unless touch mode or a running CursorRelease overrules it.
    static bool IsCursorCaptured();
};

} // namespace cubeburst
