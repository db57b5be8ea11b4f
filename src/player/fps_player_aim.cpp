/*
 * Turns the held zoom and use controls into the zoom state, the crosshair and the use of objects.
 * UpdateZoom settles whether the player is zoomed and notes when a zoom ends; UpdateCrosshair
 * hides the crosshair by that state and waits a moment after that time before showing it again.
 * UpdateUse casts a ray from the camera and swaps the crosshair for the tap icon while something
 * usable is in reach, keeping the swap in crosshairTextureState so that it is undone just once.
 */
#include "engine/physics/physics.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/locator.h"
#include "frame/ui/hud/ui_game_play.h"
#include "player/fps_player.h"
#include "player/input/input_control.h"
#include "player/input/press_latch.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/weapons/ironsights.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"

namespace cubeburst {
namespace {

// Seconds
constexpr float kCrosshairAfterZoom = 0.2f;
constexpr float kUseAfterSprint = 0.4f;

// The ray starts at the camera, so the player's own body and weapon must not stop it. Cubes and
// liquid let it through too.
constexpr LayerMask kUseLayers = Physics::kCastLayers.Without(Layer::Player)
                                     .Without(Layer::PlayerLean)
                                     .Without(Layer::HeldWeapon)
                                     .Without(Layer::Cubes)
                                     .Without(Layer::Liquid);

} // namespace

bool FPSPlayer::IsReloading() const {
    return IronsightsComponent && IronsightsComponent->reloading;
}

void FPSPlayer::UpdateZoom() {
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    const Ref<Weapon> weapon = ActiveWeapon();
    // If one of these conditions fails, the latch is told that the control is up, even while the
    // player still holds it.
    const bool held = InputComponent->zoomHold && weapon && weapon->canZoom && !IsReloading() &&
                      !walker.proneMove && !walker.hideWeapon;
    if (IronsightsComponent) zoomDelay = PressLatch::DelayFor(IronsightsComponent->zoomMode);
    PressLatch{zoomStart, zoomEnd, zoomStartState, zoomEndState}.Update(held, zoomDelay, zoomed);
    // Overrides the latch: moving while prone or having no weapon ends the zoom whatever the zoom
    // mode.
    if (walker.proneMove || !weapon) zoomed = false;

    // zoomBtnState is false only after a zoomed step, so the time is noted once. Of the steps
    // zoomed, not zoomed, not zoomed, only the second sets it.
    if (!zoomed && !zoomBtnState) zoomStopTime = Time::Now();
    zoomBtnState = !zoomed;
}

void FPSPlayer::UpdateCrosshair() {
    const Ref<Weapon> weapon = ActiveWeapon();
    if (!weapon || !gamePlayUI) return;
    const float now = Time::Now();

    if (IsReloading() || zoomed) {
        // Melee and unarmed weapons keep the crosshair as it is through a zoom or reload.
        if (weapon->meleeSwingDelay != 0 || weapon->unarmed) return;
        crosshairVisibleState = false;
        Switch(gamePlayUI->crosshairs(), false);
        return;
    }
    const bool loaded = weapon->bulletsPerClip == weapon->bulletsToReload ||
                        weapon->reloadLastStartTime + weapon->reloadLastTime < now;
    // A zoom that ended at 10 s lets the crosshair return just after 10.2 s, provided the reload
    // is over too.
    if (loaded && !crosshairVisibleState && now > zoomStopTime + kCrosshairAfterZoom) {
        crosshairVisibleState = true;
        Switch(gamePlayUI->crosshairs(), true);
    }
}

bool FPSPlayer::CanUse() const {
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    const Ref<Weapon> weapon = ActiveWeapon();
    const bool handsBusy = IsReloading() || (weapon && weapon->lastReload) ||
                           (weaponManager && weaponManager->switching) || walker.holdingObject;
    // Moving forwards or back while able to run blocks use, and so do the 0.4 s after a sprint:
    // one that stopped at 10 s still blocks at 10.4 s.
    const bool running = (walker.canRun && walker.inputY != 0) ||
                         Time::Now() <= walker.sprintStopTime + kUseAfterSprint;
    return !handsBusy && !running;
}

Ref<Object> FPSPlayer::UsableInReach() const {
    if (!cameraTransform || !CanUse()) return {};
    // Only the first thing hit counts, so a wall in front of a usable object hides it.
    const auto hit = Physics::Raycast(cameraTransform->Position(), cameraTransform->Forward(),
                                      FPSWalkerComponent->RayCastHeight(), kUseLayers);
    return hit && hit->collider->HasTag(Tag::Usable) ? &hit->object() : nullptr;
}

void FPSPlayer::UpdateUse() {
    const bool held = InputComponent->useHold;
    if (const Ref<Object> usable = UsableInReach()) {
        // Acts on the step in which the control goes down. Holding it on does not use the object
        // again.
        if (pickUpBtnState && held) {
            usable->SendUpwards("PickUpItem");
            // Picking up may have destroyed the object, so the reference is tested again before
            // the second message.
            if (usable) usable->SendUpwards("ActivateObject");
            FPSWalkerComponent->cancelSprint = true;
        } else if (pickUpBtnState && gamePlayUI) {
            UISetTapElement(true, true, gamePlayUI->tapSprite());
        }
        UpdateReticle(false);
    } else if (crosshairTextureState) {
        UpdateReticle(true);
    }
    // Has to come last, since the code above reads the state of the step before.
    pickUpBtnState = !held;
}

void FPSPlayer::UpdateReticle(bool reticleType) {
    if (gamePlayUI) gamePlayUI->ShowCrosshair(reticleType);
    crosshairTextureState = !reticleType;
}

void FPSPlayer::UISetTapElement(bool activeTap, bool activeLabel, const Asset<Texture>& sprite) {
    // Tries the locator first and then a search of the scene, and gives up only if both find
    // nothing.
    if (!gamePlayUI) {
        Log::Debug("FPSPlayer.UISetTapElement.gameplay: null -> locating");
        Log::Debug("FPSPlayer.UISetTapElement.gameplay: {0} -> setup attempted",
                   Locator::Fetch(gamePlayUI) ? gamePlayUI->object().name : "null");
        Locator::PrintAllServices(object());
    }
    if (!gamePlayUI) {
        Log::Error("FPSPlayer.UISetTapElement.gameplay: null -> Exiting");
        gamePlayUI = FindFirst<UIGamePlay>();
        if (!gamePlayUI) return;
    }
    Switch(gamePlayUI->tapIcon(), activeTap);
    Switch(gamePlayUI->tapLabel(), activeLabel);
    if (gamePlayUI->tapIcon()) gamePlayUI->tapIcon()->sprite = sprite;
}

} // namespace cubeburst
