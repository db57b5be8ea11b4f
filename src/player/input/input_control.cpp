/*
 * Fills a snapshot of the player's controls once a frame, for other components to read.
 * InputControl takes it from the keys and the controller, or from the HUD's thumb controls when
 * the game is in touch mode and a HUD exists; InputControlKeyboard uses just the first way. Both
 * share the Read methods of InputSnapshot, which write straight into its fields. Some of these
 * methods build on fields that others have just written, so their order matters.
 */
#include "player/input/input_control.h"

#include "engine/input/input.h"
#include "frame/ui/ui_manager.h"
#include "player/input/frame_order.h"
#include "player/input/ui_input_manager.h"

namespace cubeburst {
namespace {

constexpr float kTriggerThreshold = 0.1f;
constexpr float kMildPitch = 30;
constexpr float kSteepPitch = 60;

// ReadWeaponKeys writes the result for entry i to selectWeapPress[i] without a bounds check, so
// keep the digits in order and the two arrays equally long.
constexpr std::array<std::string_view, 10> kWeaponButtons = {
    "Select Weapon 0", "Select Weapon 1", "Select Weapon 2", "Select Weapon 3", "Select Weapon 4",
    "Select Weapon 5", "Select Weapon 6", "Select Weapon 7", "Select Weapon 8", "Select Weapon 9"};

/// The dead zone is a share of the stick's travel, whatever the axes' scale.
Vec2 Stick(std::string_view xAxis, std::string_view yAxis, float deadzone) {
    const Vec2 scale{Input::AxisScale(xAxis), Input::AxisScale(yAxis)};
    // The lower bound keeps an axis with a scale of 0 from dividing by zero.
    const Vec2 travel = Vec2(Input::Axis(xAxis), Input::Axis(yAxis)) / glm::max(scale, Vec2(1e-6f));
    // Rescales the travel so that it starts from 0 at the edge of the dead zone instead of
    // jumping. With a dead zone of 0.25, a travel of 0.625 gives (0.625 - 0.25) / 0.75 = 0.5.
    return Normalized(travel) * InverseLerp(deadzone, 1, Length(travel)) * scale;
}

// Opposite keys held together cancel out to 0.
float Balance(bool negative, bool positive) {
    return static_cast<float>(positive) - static_cast<float>(negative);
}

// The press must be worked out before hold is overwritten, because hold still carries the last
// frame's state. A direction held for three frames gives a press in the first one only.
void ReadPadDirection(bool down, bool& hold, bool& press) {
    press = down && !hold;
    hold = down;
}

/// The settings' Camera slider, 1 at its usual notch, for every device that looks.
float LookSensitivity() {
    return UIManager::instance ? UIManager::instance->GetCameraSensitivity() : 1;
}

} // namespace

COMPONENT(InputSnapshot) {
    FIELDS(deadzone, moveX, moveY, lookX, lookY, fireHold, zoomHold, sprintHold, useHold);
    ORDER(PlayerOrder::kInput);
}

Vec2 InputSnapshot::MoveStick(float deadzone) {
    return Stick("Joystick Move X", "Joystick Move Y", deadzone);
}

// Squares the input but keeps its sign, so -0.5 becomes -0.25. A stick gives a rate where a mouse
// gives a distance, hence the frame time; the 60 makes the factor 1 at 60 frames a second and 2 at
// 30.
float InputSnapshot::AccelerateInput(float input) {
    return input * std::abs(input) * Time::SmoothDelta() * 60;
}

float InputSnapshot::mouseWheel() {
    return Input::Axis("Mouse Scroll Wheel");
}

// ReadSticks needs the direction keys from the call before it, and the look lines need the
// lookInput that it sets.
void InputSnapshot::ReadKeyboard() {
    ReadDirectionKeys();
    ReadSticks();
    lookX = Input::Axis("Mouse X") + AccelerateInput(lookInput.x);
    lookY = Input::Axis("Mouse Y") + AccelerateInput(lookInput.y);
    ReadTriggers();
    ReadDpad();
    fireModePress = Input::Pressed("Fire Mode");
    jumpHold = Input::Held("Jump");
    jumpPress = Input::Pressed("Jump");
    crouchHold = Input::Held("Crouch");
    sprintHold = Input::Held("Sprint");
    useHold = Input::Held("Use");
    pausePress = Input::Pressed("Pause");
    selectNextPress = Input::Pressed("Select Next Weapon");
    selectPrevPress = Input::Pressed("Select Previous Weapon");
    ReadWeaponKeys();
    ReadExtraActions();
}

void InputSnapshot::ReadDirectionKeys() {
    leftHold = Input::Held("Left");
    rightHold = Input::Held("Right");
    forwardHold = Input::Held("Forward");
    backHold = Input::Held("Back");
}

void InputSnapshot::ReadSticks() {
    moveXButton = Balance(leftHold, rightHold);
    moveYButton = Balance(backHold, forwardHold);
    moveInput = MoveStick(deadzone);
    lookInput = Stick("Joystick Look X", "Joystick Look Y", deadzone);
    // The clamp keeps a key and the stick together from exceeding full speed: 1 + 0.5 stays 1.
    moveX = Clamp(moveXButton + moveInput.x, -1.f, 1.f);
    moveY = Clamp(moveYButton + moveInput.y, -1.f, 1.f);
}

void InputSnapshot::ReadTriggers() {
    fireHold = Input::Axis("Xbox R Trigger") > kTriggerThreshold || Input::Held("Fire");
    zoomHold = Input::Axis("Xbox L Trigger") > kTriggerThreshold || Input::Held("Zoom");
}

void InputSnapshot::ReadDpad() {
    const float x = Input::Axis("Xbox Dpad X");
    const float y = Input::Axis("Xbox Dpad Y");
    ReadPadDirection(x < 0, xboxDpadLeftHold, xboxDpadLeftPress);
    ReadPadDirection(x > 0, xboxDpadRightHold, xboxDpadRightPress);
    ReadPadDirection(y > 0, xboxDpadUpHold, xboxDpadUpPress);
    ReadPadDirection(y < 0, xboxDpadDownHold, xboxDpadDownPress);
}

void InputSnapshot::ReadWeaponKeys() {
    std::ranges::transform(kWeaponButtons, selectWeapPress.begin(), Input::Pressed);
}

void InputSnapshot::ReadExtraActions() {
    proneHold = Input::Held("Prone");
    leanLeftHold = Input::Held("Lean Left");
    leanRightHold = Input::Held("Lean Right");
    holsterPress = Input::Pressed("Holster Weapon");
    dropPress = Input::Pressed("Drop Weapon");
    bulletTimePress = Input::Pressed("Bullet Time");
    moveHold = Input::Held("Move Object");
    movePress = Input::Pressed("Move Object");
    throwHold = Input::Held("Throw Object");
    helpPress = Input::Pressed("Help");
    restartHold = Input::Held("Restart");
}

COMPONENT(InputControl) {
    FIELDS(keyboard, m_Camera, m_XLookSlow1, m_XLookSlow2);
}

void InputControl::OnCreate() {
    keyboard = !Input::IsTouchMode();
}

void InputControl::OnFrame() {
    const Ref<UIInputManager>& hud = UIInputManager::instance;
    // Without a HUD there are no thumb controls to ask, so touch mode falls back to the keys as
    // well.
    if (keyboard || !hud) {
        ReadKeyboard();
        lookX *= LookSensitivity();
        lookY *= LookSensitivity();
    } else {
        ReadTouch(*hud);
    }
    reloadPress = hud && hud->GetReload();
}

void InputControl::ReadTouch(UIInputManager& hud) {
    const Ref<UIManager>& ui = UIManager::instance;
    const bool shown = ui && ui->m_GamePlayButtons && ui->m_GamePlayButtons->IsActiveSelf();
    if (shown) {
        leftHold = hud.GetLeft();
        rightHold = hud.GetRight();
        forwardHold = hud.GetForward();
        backHold = hud.GetBack();
        // GetZoom reports a tap once, so each tap flips the zoom, which then stays as it is until
        // the next tap.
        if (hud.GetZoom()) zoomHold = !zoomHold;
        fireHold = hud.GetFire();
        useHold = hud.GetPickUp();
        // The array outlives the frame, so a key read while the buttons were hidden would
        // otherwise stay pressed.
        selectWeapPress = {};
    } else {
        ReadDirectionKeys();
        ReadTriggers();
        useHold = Input::Held("Use");
        ReadWeaponKeys();
    }
    // Comes after both branches, since it turns their direction flags into movement, and before
    // ReadTouchLook, which uses its lookInput.
    ReadSticks();
    ReadTouchLook(shown);
    ReadDpad();
    jumpPress = hud.GetJump();
    crouchHold = hud.GetCrouch();
    sprintHold = hud.GetRun();
    pausePress = hud.GetPause();
    selectNextPress = hud.GetRightSwap();
    selectPrevPress = hud.GetleftSwap();
    ReadExtraActions();
}

// The sideways look always slows with pitch, but the vertical look slows only while a direction is
// held and the buttons are shown.
void InputControl::ReadTouchLook(bool buttonsShown) {
    const Vec2 look =
        (Input::TouchLook() + Vec2(AccelerateInput(lookInput.x), AccelerateInput(lookInput.y))) *
        LookSensitivity();
    const bool walking = leftHold || rightHold || forwardHold || backHold;
    lookX = look.x * LookSlowdown();
    lookY = look.y * (walking && buttonsShown ? LookSlowdown() : 1);
}

// DeltaAngle brings the pitch to a signed angle, so 320 degrees counts as 40 and picks
// m_XLookSlow1. The steep limit is tested first because such a pitch also exceeds the mild one.
// Without a camera the look keeps its full speed.
float InputControl::LookSlowdown() const {
    const float pitch = m_Camera ? std::abs(DeltaAngle(0, m_Camera->LocalEulerAngles().x)) : 0;
    return pitch > kSteepPitch ? m_XLookSlow2 : pitch > kMildPitch ? m_XLookSlow1 : 1;
}

COMPONENT(InputControlKeyboard) {}

// The look keeps its raw speed here, without the Camera slider that InputControl applies.
void InputControlKeyboard::OnFrame() {
    ReadKeyboard();
    reloadPress = Input::Pressed("Reload");
}

} // namespace cubeburst
