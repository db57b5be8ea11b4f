#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class UIButton;

/// Measures how a finger moves over the look area.
class UIMovementTouch : public Component {
    DECLARE_COMPONENT(UIMovementTouch, Component);

public:
    bool pointerDown = false;
    /// Pixels, times the frame's length.
    Vec2 m_DistanceMoved;

    int GetTouchIndex() const { return touchIndex; }

private:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override { Release(); }
    void OnDisable() override { Release(); }
    void OnFrame() override;
    void Release();

    int touchIndex = 0;
    Vec2 m_PreviousPosition;
};

/// Answers for the HUD's thumb controls.
class UIInputManager : public Component {
    DECLARE_COMPONENT(UIInputManager, Component);

public:
    inline static Ref<UIInputManager> instance;
    static const Ref<UIInputManager>& Instance() { return instance; }

    Ref<UIButton> m_RightSwapButton, m_LeftSwapButton, m_FireButton, m_ReloadButton, m_ZoomButton;
    Ref<UIButton> m_JumpButton, m_RunButton, m_CrouchButton, m_PauseButton, m_PickUpButton;
    Ref<UIMovementTouch> m_MoveCamera;
    // Where the joystick points
    bool getLeft = false, getRight = false, getForward = false, getBack = false;

    // These take the press, so that it is reported once.
    bool GetReload();
    bool GetZoom();
    bool GetJump();
    bool GetPause();

    // These are true while the control is held.
    bool GetFire();
    bool GetRun() const;
    bool GetCrouch() const;
    bool GetPickUp() const;
    bool GetRightSwap() const;
    bool GetleftSwap() const;
    bool GetLeft() const { return getLeft; }
    bool GetRight() const { return getRight; }
    bool GetForward() const { return getForward; }
    bool GetBack() const { return getBack; }
    bool GetAnyDirection() const { return getLeft || getRight || getForward || getBack; }

    /// The HUD has no control for walking slowly.
    static bool GetFastWalk() { return true; }
    float GetLookX() const;
    float GetLookY() const;

private:
    void OnCreate() override { instance = this; }
};

} // namespace cubeburst
