#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class UIInputManager;

/// What the player asks for in this frame. A Hold lasts while its control is down, and a Press for
/// one frame.
class InputSnapshot : public Component {
    DECLARE_COMPONENT(InputSnapshot, Component);

public:
    static constexpr float kUsualDeadzone = 0.25f;

    bool fireHold = false, reloadPress = false, fireModePress = false, zoomHold = false;
    bool jumpHold = false, jumpPress = false, crouchHold = false, proneHold = false;
    bool sprintHold = false, leanLeftHold = false, leanRightHold = false;
    bool useHold = false, holsterPress = false, dropPress = false, bulletTimePress = false;
    bool moveHold = false, movePress = false, throwHold = false;
    bool helpPress = false, pausePress = false, restartHold = false;
    bool selectNextPress = false, selectPrevPress = false;
    /// By the digit on the key.
    std::array<bool, 10> selectWeapPress{};

    bool leftHold = false, rightHold = false, forwardHold = false, backHold = false;
    float moveXButton = 0, moveYButton = 0; // -1, 0 or 1
    float deadzone = kUsualDeadzone;
    Vec2 moveInput, lookInput; // the controller's sticks
    float moveX = 0, moveY = 0;
    float lookX = 0, lookY = 0;

    bool xboxDpadLeftHold = false, xboxDpadRightHold = false, xboxDpadUpHold = false,
         xboxDpadDownHold = false;
    bool xboxDpadLeftPress = false, xboxDpadRightPress = false, xboxDpadUpPress = false,
         xboxDpadDownPress = false;

    /// The controller's left stick, without its dead zone.
    static Vec2 MoveStick(float deadzone = kUsualDeadzone);
    /// A stick's share of this frame's look: fine near the middle, fast at the rim.
    static float AccelerateInput(float input);
    static float mouseWheel();

protected:
    InputSnapshot() = default;

    /// Everything but the reload, which has an on-screen control of its own.
    void ReadKeyboard();
    void ReadDirectionKeys();
    void ReadSticks();
    void ReadTriggers();
    void ReadDpad();
    void ReadWeaponKeys();
    void ReadExtraActions();
};

/// The player's input, from the keys and the controller or from the thumb controls.
class InputControl : public InputSnapshot {
    DECLARE_COMPONENT(InputControl, InputSnapshot);

public:
    /// Follows the way of playing that was chosen at launch.
    bool keyboard = false;
    /// Its local pitch slows the touch look down.
    Ref<Transform> m_Camera;
    float m_XLookSlow1 = 0; // beyond 30 degrees
    float m_XLookSlow2 = 0; // beyond 60 degrees

private:
    void OnCreate() override;
    void OnFrame() override;
    void ReadTouch(UIInputManager& hud);
    void ReadTouchLook(bool buttonsShown);
    float LookSlowdown() const;
};

/// A snapshot of the keys and the controller that needs no HUD.
class InputControlKeyboard : public InputSnapshot {
    DECLARE_COMPONENT(InputControlKeyboard, InputSnapshot);

private:
    void OnFrame() override;
};

} // namespace cubeburst
