#pragma once

#include "engine/input/bindings.h"
#include "engine/input/input.h"
#include "engine/scene/system.h"
#include "engine/window/window.h"

namespace cubeburst {

/// Turns the queued device events into the state that Input reports. An event that would undo a
/// change made in the same frame waits for the next one, so that no short press is lost.
class InputSystem : public SingleSystem<InputSystem> {
public:
    explicit InputSystem(bool touchMode = false);

    void BeginFrame() override;
    void SceneReplaced() override { captureWanted = false; }

private:
    friend class Input;

    /// A key, a controller button or a controller axis.
    struct Level {
        float now = 0;
        float before = 0;
    };
    using Levels = std::map<std::string, Level, std::less<>>;
    using Moment = float Level::*;

    static float Read(const Levels& levels, std::string_view name, Moment moment);

    void AgeState();
    void ReleaseEverything();
    /// A modifier that is let go without having made a chord counts as a press of its own.
    void FollowModifiers();
    bool PadDown(const PadName& input, Moment moment) const;
    bool AnyModifierHeld(Moment moment) const;
    // These answer false when the event has to wait.
    bool Apply(const DeviceEvent& event);
    bool ApplyKey(const DeviceEvent& event);
    bool ApplyPad(const DeviceEvent& event);
    bool PressFinger(int finger, Vec2 position);
    bool LiftFinger(int finger, Vec2 position);
    void MoveFinger(int finger, Vec2 position);
    void MoveMouse(const DeviceEvent& event);
    void TurnWheel(float notches);
    Touch* FindTouch(int finger);

    bool IsDown(const ButtonBinding& button, Moment moment) const;
    bool WentDown(const ButtonBinding& button) const;
    float MouseValue(AxisBinding::Mouse axis) const;
    bool MouseSteers() const;
    bool IsSteering() const;

    Asset<InputBindings> bindings;
    std::vector<DeviceEvent> queue;
    Levels keys;
    Levels pad;
    std::set<std::string, std::less<>> modifiers;
    std::set<std::string, std::less<>> chorded; // modifiers held for a chord since they went down
    std::set<std::string, std::less<>> tapped;  // modifiers let go alone in this frame
    std::vector<Touch> touches;
    std::map<std::string, std::shared_ptr<VirtualAxis>, std::less<>> virtualAxes;
    Vec2 mousePosition{-1, -1}; // off the screen until it first moves
    Vec2 mouseMotion;
    Vec2 touchLook;
    float wheel = 0;
    Device lastDevice;
    bool touchMode;
    bool captureWanted = false;
    bool backPressed = false;
    bool hadFocus = true;
};

} // namespace cubeburst
