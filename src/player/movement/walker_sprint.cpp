/*
 * Decides when the body runs and keeps its stamina. ReadSprintButton turns the button into
 * `sprintActive`, CheckSprintCancel may withdraw it, and UpdateRun derives `canRun` from what is
 * left, so a cancel counts at once if they run in that order. Running spends stamina; otherwise
 * RecoverStamina refills it.
 */
#include "engine/audio/audio.h"
#include "player/fps_player.h"
#include "player/input/input_control.h"
#include "player/input/press_latch.h"
#include "player/input/ui_input_manager.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/weapons/weapon.h"

namespace cubeburst {
namespace {

// Stamina a second
constexpr float kSprintCost = 2;
constexpr float kQuickRecovery = 1;
constexpr float kSlowRecovery = 0.25f;

bool IsSteering() {
    // Without an input manager nothing counts as steering, and so no sprint can last.
    return UIInputManager::instance && UIInputManager::instance->GetAnyDirection();
}

} // namespace

void FPSRigidBodyWalker::ReadSprintButton() {
    const bool held = InputComponent->sprintHold;
    if (!held && inputY == 0) sprintActive = false;
    // A button that is held through a halt or a jump counts as pressed anew afterwards.
    PressLatch{sprintStart, sprintEnd, sprintStartState, sprintEndState}.Update(
        held && IsSteering() && !jumping, sprintDelay, sprintActive);
}

void FPSRigidBodyWalker::CheckSprintCancel() {
    const InputControl& input = *InputComponent;
    const bool aiming =
        input.zoomHold && WeaponBehaviorComponent && WeaponBehaviorComponent->canZoom;
    const bool fighting = input.fireHold || input.reloadPress || aiming;
    const bool offStride = !IsSteering() || input.moveY < 0 || jumping || swimming || climbing;
    const bool exhausted = limitedSprint && staminaForSprintAmt <= 0;

    if (sprintActive && (fighting || offStride || exhausted)) cancelSprint = true;
    if (cancelSprint) {
        sprintActive = false;
        // Aiming keeps the cancel in force until the aim is released, while the other causes end
        // the sprint just once.
        cancelSprint = aiming;
    }
    if (exhausted) {
        staminaDepleted = true;
        // The gasp plays once per exhaustion; RecoverStamina arms it again.
        if (catchBreathSound && !std::exchange(breathFxState, true))
            Audio::PlayOneShot(player->catchBreath);
    }
}

void FPSRigidBodyWalker::UpdateRun() {
    const bool forwards =
        inputY > 0 || (UIInputManager::instance && UIInputManager::instance->GetForward());
    canRun = forwards && sprintActive && !crouched && !prone && !cancelSprint;
    if (canRun) {
        player->zoomed = false;
        sprintStopState = true;
        // At 2 a second, a full 5 lasts two and a half seconds.
        if (limitedSprint)
            staminaForSprintAmt = std::max(staminaForSprintAmt - kSprintCost * Time::Delta(), 0.f);
        return;
    }
    // Stamps only the first step after a run, so the recovery wait is counted from the stop.
    if (std::exchange(sprintStopState, false)) sprintStopTime = Time::Now();
    if (limitedSprint) RecoverStamina();
}

void FPSRigidBodyWalker::RecoverStamina() {
    // An emptied reserve stays empty for `sprintRegenTime` seconds and then fills at once. One
    // that is only partly used climbs slowly: from 3 to 5 at 0.25 a second takes 8 seconds. With
    // the wait switched off, recovery starts immediately at 1 a second.
    if (sprintRegenWait && staminaDepleted) {
        if (Time::Now() < sprintStopTime + sprintRegenTime) return;
        staminaForSprintAmt = staminaForSprint;
    }
    staminaDepleted = breathFxState = false;
    staminaForSprintAmt =
        MoveTowards(staminaForSprintAmt, staminaForSprint,
                    (sprintRegenWait ? kSlowRecovery : kQuickRecovery) * Time::Delta());
}

} // namespace cubeburst
