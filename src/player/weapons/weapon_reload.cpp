/*
 * Moves rounds between a weapon's clip and the shared ammunition pool, and runs the two kinds of
 * reload. TakeClip draws the clip out of the pool and ReturnClip puts it back; between them
 * bulletsLeft is the live count, and while the weapon is away lastBullets and keptBack stand in
 * for it. UpdateReload either cancels a running reload or starts one for an empty clip, and
 * StartReload picks the whole-clip or shell-by-shell routine. Both routines load through
 * LoadFromPool, which also refreshes the cached ammo that the other checks read.
 */
#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"
#include "frame/ui/hud/ui_information_manager.h"
#include "frame/ui/ui_manager.h"
#include "frame/utility/format.h"
#include "levels/guided/tutorial_manager.h"
#include "player/fps_player.h"
#include "player/input/input_control.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/weapons/earn_ammo_script.h"
#include "player/weapons/ironsights.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"

namespace cubeburst {
namespace {

constexpr float kCancelSpeed = 1.5f;

// Normalized time 1 is the end of a clip, so a camera movement cut short by a cancelled reload
// jumps to its last frame.
void EndCameraClips(const Ref<Animation>& camera) {
    if (!camera) return;
    for (const char* clip : {"CameraReloadMP5", "CameraReloadAK47", "CameraReloadPistol",
                             "CameraReloadSingle", "CameraSwitch"}) {
        camera->State(clip).SetNormalizedTime(1);
    }
}

} // namespace

// Besides returning the pool, this refreshes the cached ammo and maxAmmo. Without a manager it
// returns zeros and leaves the cached values as they were.
DoubleInt Weapon::GetAmmo() {
    if (!AmmoManager::instance) return {};
    const DoubleInt pool = AmmoManager::instance->GetAmmo(id);
    ammo = pool.a;
    maxAmmo = pool.b;
    return pool;
}

void Weapon::AddClipToAmmo() {
    Log::Debug("Adding a new ammo clip...");
    if (wasAlreadyPicked) {
        Log::Debug("NOT Adding a new ammo clip, because this weapon was already picked");
    } else if (AmmoManager::instance) {
        AmmoManager::instance->SetAmmo(id, bulletsPerClip);
        Log::Debug("Added!!!!!");
    }
}

// A weapon in use answers with its live clip. One put away answers with a full clip if it was just
// grabbed, otherwise with the count stored by ReturnClip.
int Weapon::LoadedRounds() const {
    return hasClip ? bulletsLeft : wasJustGrabbed ? bulletsPerClip : lastBullets;
}

// Writes to whichever count LoadedRounds will read next, and clears wasJustGrabbed because that
// flag would otherwise hide the new lastBullets. The part kept out of the pool can't exceed the
// whole, hence the second limit.
void Weapon::SetLoadedRounds(int rounds) {
    (hasClip ? bulletsLeft : lastBullets) = Clamp(rounds, 0, bulletsPerClip);
    keptBack = std::min(keptBack, lastBullets);
    wasJustGrabbed = false;
}

void Weapon::TakeClip() {
    GetAmmo();
    // Melee weapons hold one permanent round so that the checks for an empty clip don't fire. They
    // leave hasClip alone and take nothing from the pool.
    if (IsMeleeCategory()) {
        bulletsLeft = 1;
        return;
    }
    // Rounds that the pool couldn't hold come back first, and the pool supplies the rest. With
    // lastBullets 10 and keptBack 4, the clip starts at 4 and asks the pool for 6. hasClip must
    // still be false here, or LoadedRounds would read the half-filled clip instead of the stored
    // count.
    bulletsLeft = std::exchange(keptBack, 0);
    LoadFromPool(LoadedRounds() - bulletsLeft);
    hasClip = true;
    Switch(heldProjectileMesh, bulletsLeft > 0);
}

void Weapon::ReturnClip() {
    if (!std::exchange(hasClip, false) || unarmed || !AmmoManager::instance) return;
    lastBullets = std::exchange(bulletsLeft, 0);
    wasJustGrabbed = false;
    // The pool is capped, and must not swallow what it cannot hold.
    const DoubleInt pool = GetAmmo();
    // The second figure of the pool is its cap. With 95 of 100 in the pool and 10 in the clip
    // there is room for 5, so 5 are kept back and 5 go in.
    keptBack = Clamp(lastBullets - (pool.b - pool.a), 0, lastBullets);
    AmmoManager::instance->SetAmmo(id, lastBullets - keptBack);
    GetAmmo();
}

/// As many of them as the pool has.
void Weapon::LoadFromPool(int rounds) {
    // An empty pool, or no manager, gives 0 here, so the clip can't gain rounds that the pool
    // doesn't lose.
    rounds = Clamp(rounds, 0, std::max(GetAmmo().a, 0));
    bulletsLeft += rounds;
    if (AmmoManager::instance) AmmoManager::instance->SetAmmo(id, rounds, true);
    GetAmmo();
}

void Weapon::ShowAmmo() {
    GetAmmo();
    if (UIInformationManager::instance) {
        SetText(UIInformationManager::instance->m_AmmoText,
                fmt::format("AMMO: {}/{}", bulletsLeft, ammo));
        if (AmmoManager::instance) AmmoManager::instance->SetAmmoTextOnSlots();
    }
    if (managerUI)
        managerUI->SetAmmo(static_cast<float>(bulletsLeft), static_cast<float>(bulletsPerClip));
}

void Weapon::OfferFreeAmmo() const {
    if (TutorialManager::isOn() || !managerUI || !managerUI->m_EarnAmmoButton) return;
    EarnAmmoScript& m_AmmoButton = *managerUI->m_EarnAmmoButton;
    if (IsMeleeCategory()) {
        m_AmmoButton.object().SetActive(false);
    } else if (bulletsLeft <= 0 && ammo <= 0 && m_AmmoButton.RewardAmmo()) {
        m_AmmoButton.ShowTemporalIndicator();
    }
}

void Weapon::ReadReloadKey() {
    if (!InputComponent->reloadPress || InputComponent->fireHold || IsReloading() ||
        IsMeleeCategory())
        return;
    if (ammo <= 0 || bulletsLeft >= bulletsPerClip || !HasCooledDown()) return;
    // With this set, CancelReload rewinds a whole-clip reload even when it is past halfway.
    sprintReloadState = true;
    StartReload();
}

void Weapon::UpdateReload() {
    // Must be refreshed before MustCancelReload, which lets a sprint interrupt a reload unless the
    // last shell is going in.
    lastReload = IsInLastShell();
    if (IsReloading()) {
        if (MustCancelReload()) CancelReload();
    } else if (bulletsLeft <= 0 && HasCooledDown() && canShoot && !playerWeapons->switching &&
               IsDrawn()) {
        StartReload();
    }
}

bool Weapon::MustCancelReload() const {
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    if (walker.hideWeapon) return true;
    // Holding fire doesn't stop a whole-clip reload. A shell reload gives way once two steps are
    // counted: with 2 shells a step, from bulletsReloaded 4 on.
    if (InputComponent->fireHold) return ReloadsByShell() && bulletsReloaded >= 2 * bulletsToReload;
    return walker.sprintActive && walker.moving && !walker.cancelSprint && !lastReload;
}

// Shells already loaded stay in the clip. A whole-clip reload is all or nothing: with a reloadTime
// of 2 seconds, a cancel after 1.5 seconds still fills the clip if sprintReloadState is clear,
// while one after 0.8 seconds plays the clip backwards and loads nothing.
void Weapon::CancelReload() {
    StopReload();
    EndCameraClips(mainCamTransform->Get<Animation>());
    if (ReloadsByShell()) {
        // The stopped routine never reaches its own reset, and a leftover count would make the
        // next reload wait before its first shell.
        bulletsReloaded = 0;
        otherfx->Stop();
        PlayMeshClip("Neutral", kCancelSpeed);
    } else if (Time::Now() > reloadStartTime + reloadTime / 2 && !sprintReloadState) {
        FillClip();
        sprintReloadState = true;
    } else {
        otherfx->Stop();
        PlayMeshClip("Reload", -kCancelSpeed * reloadAnimSpeed);
    }
}

void Weapon::StopReload() {
    StopRoutine(kReloadRoutine);
    IronsightsComponent->reloading = false;
}

void Weapon::ClickWhenEmpty() {
    if (!InputComponent->fireHold) {
        // Releasing the trigger arms the click and sounding it disarms it, so one pull on an empty
        // weapon clicks once.
        cantFireState = true;
        waterFireState = false;
    } else if (cantFireState && canShoot && bulletsLeft <= 0 && ammo <= 0 &&
               SprintPose() < kRaised) {
        PlaySound(noammoSnd, 1);
        shooting = cantFireState = false;
    }
}

// Sprinting blocks a reload only if one axis is pushed past 0.75: an input of 0.7 on both axes
// still allows it. The pool test reads the cached ammo, so that has to be current.
bool Weapon::MayReload() const {
    constexpr float kFullTilt = 0.75f;
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    const bool sprinting = walker.sprintActive && !walker.cancelSprint &&
                           std::max(std::abs(walker.inputX), std::abs(walker.inputY)) > kFullTilt;
    return LevelHasSettled() && !sprinting && !walker.hideWeapon && ammo > 0;
}

void Weapon::StartReload() {
    if (MayReload()) Start(kReloadRoutine, ReloadsByShell() ? ReloadShells() : ReloadClip());
}

void Weapon::BeginReloadStep() {
    player->zoomed = false;
    IronsightsComponent->reloading = true;
    reloadStartTime = Time::Now();
    ResetBurst();
}

Routine Weapon::ReloadClip() {
    BeginReloadStep();
    PlaySound(reloadSnd, Time::Scale());
    PlayCameraClip(PistolSprintAnim ? "CameraReloadPistol" : "CameraReloadMP5");
    PlayMeshClip("Reload", reloadAnimSpeed);
    // Rounds move after this wait, so stopping the routine before then leaves clip and pool
    // unchanged.
    co_await Seconds(reloadTime);
    IronsightsComponent->reloading = false;
    FillClip();
}

void Weapon::FillClip() {
    // A short pool fills the clip partly: 12 of 30 with 10 in the pool gives 22.
    LoadFromPool(bulletsPerClip - bulletsLeft);
    Switch(heldProjectileMesh, true);
}

// The first pass loads at once and later passes wait reloadTime first. With 3 of 5 loaded and one
// shell a step, it loads the fourth, waits, loads the fifth as the last, waits again for that
// shell to settle, then finds nothing needed and leaves. If the pool runs dry, MayReload ends the
// loop instead.
Routine Weapon::ReloadShells() {
    // A step of at least 1 keeps the loop moving towards a full clip.
    bulletsToReload = std::max(bulletsToReload, 1);
    while (MayReload()) {
        BeginReloadStep();
        if (bulletsReloaded > 0) {
            co_await Seconds(reloadTime);
            Switch(heldProjectileMesh, true);
        }
        const int bulletsNeeded = bulletsPerClip - bulletsLeft;
        if (bulletsNeeded <= 0) break;
        LoadFromPool(std::min(bulletsNeeded, bulletsToReload));
        bulletsReloaded += bulletsToReload;
        // bulletsNeeded was taken before loading, so this asks whether the step just made filled
        // the clip; ammo was refreshed by LoadFromPool.
        ShowShellGoingIn(bulletsNeeded <= bulletsToReload || ammo <= 0);
    }
    IronsightsComponent->reloading = false;
    bulletsReloaded = 0;
}

void Weapon::ShowShellGoingIn(bool last) {
    if (last) reloadLastStartTime = Time::Now();
    reloadEndTime = Time::Now();
    PlaySound(reloadSnd, Random().Range(0.95f, 1.0f) * Time::Scale());
    PlayMeshClip("Reload", last ? 1 : shellRldAnimSpeed);
    PlayCameraClip("CameraReloadSingle");
    Log::Debug("{}", Format::Log("Reloading", true, Color::blue));
}

} // namespace cubeburst
