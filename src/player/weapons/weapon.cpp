/*
 * Moves one weapon through being raised, used and put away. Raise switches the object on, which
 * runs OnEnable, links it to its holder and starts Draw; Lower begins the way back and PutAway
 * switches it off. While it is in the hand, OnFrame handles input, sound pitch and easing, and
 * OnPhysicsStep handles reloads and decides through UpdateReadiness whether it may shoot. A filled
 * `player` marks a linked weapon, and the other holder references may be used only after that.
 * Sprinting is one clip, played forwards to the sprint pose and backwards to the ready pose.
 */
#include "player/weapons/weapon.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/lighting.h"
#include "frame/locator.h"
#include "frame/ui/hud/ui_game_play.h"
#include "frame/ui/ui_manager.h"
#include "player/fps_player.h"
#include "player/input/input_control.h"
#include "player/input/ui_button.h"
#include "player/input/ui_input_manager.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/weapons/ironsights.h"
#include "player/weapons/player_weapons.h"

namespace cubeburst {
namespace {

constexpr float kSwitchClipSpeed = 1.5f;
constexpr float kDrawDepth = 0.3f; // metres below the eye
constexpr float kShootingTime = 0.4f;
constexpr float kStringGap = 0.75f; // the longest pause within a string of shots
constexpr float kSmokeTime = 0.5f;

/// A finished clip only holds its pose, and fading that out would blunt the next one's start.
void Replay(const Ref<Animation>& animation, std::string_view clip, float speed, float fade) {
    if (!animation) return;
    animation->State(clip).speed = speed;
    // A clip played backwards keeps its current time and runs back from there, as a rewind would
    // leave it nothing to play.
    if (speed > 0) animation->Rewind(clip);
    animation->CrossFade(clip, animation->IsAnyPlaying() ? fade : 0);
}

} // namespace

COMPONENT(Weapon) {
    FIELDS(type, id, ammoType, startedWeapon, unlocked, unarmed, stats, attachmentManager, _values,
           mySprite, greySprite, weaponMesh, weaponDropObj, droppable, dropWillDupe, silentShots,
           fireSnd, reloadSnd, noammoSnd, readySnd);
    FIELDS(bulletsLeft, bulletsPerClip, bulletsToReload, ammo, maxAmmo, lastBullets, wasJustGrabbed,
           wasAlreadyPicked, reloadTime, reloadLastTime, fireAnimSpeed, reloadAnimSpeed,
           shellRldAnimSpeed, readyAnimSpeed, heldProjectileMesh);
    FIELDS(force, headshotDamage, canDoHeadShot, projectileCount, bulletMask, meleeSwingDelay,
           oneSided, swingSide, ThrowAnim, projectileObj, impactObj, projetileOrigin,
           projectileSpeed, impactDuration);
    FIELDS(aiFire, fireModeSelectable, semiAuto, burstFire, burstAndAuto, burstShots,
           fireableUnderwater, readyTime, PistolSprintAnim, canShoot, shooting);
    FIELDS(shotSpread, kickUp, kickSide, kickBackAmtUnzoom, kickBackAmtZoom, useViewClimb,
           viewClimbUp, viewClimbSide, viewClimbRight, useRecoilIncrease, shotsBeforeRecoil,
           viewKickIncrease, aimDirRecoilIncrease);
    FIELDS(muzzleFlash, isDoubleMuzzle, muzzleLightObj, muzzleLightDelay, muzzleLightReduction,
           shellPrefabRB, shellPrefabMesh, shellEjectPosition, shellScale, shellEjectDelay,
           shellForce, shellUp, shellSide, shellForward, shellRotateUp, shellRotateSide,
           shellDuration);
    FIELDS(weaponNormalPosition, weaponZoomPosition, weaponSprintPosition, swayAmountUnzoomed,
           swayAmountZoomed, sprintBobAmountX, sprintBobAmountY, walkBobAmountX, walkBobAmountY,
           canZoom, gunAnglesTarget);
    FIELDS(CrossHitOn, HasLockIndicator, TargetUnlocked, TargetLocked, CrossZoomAnim,
           LazerRenderer);
    FIELDS(addsToTotalWeaps, showAimingCrosshair, shootsArrows, zoomFOVScope, zoomFOV,
           proneBobAmountX, proneBobAmountY, useBarrelSmoke, emitBarrelSmoke, barrelSmokeShots,
           barrelSmokePos, barrelSmokeTime, muzzleSmokeAlpha, muzzleSmokeColor, reloadLastSnd,
           cameraObj);
    OPERATIONS(SetID, AddClipToAmmo);
}

Ref<Weapon> FirstWithId(const std::vector<Ref<Weapon>>& weapons, WeaponID id) {
    const auto found = std::ranges::find_if(
        weapons, [id](const Ref<Weapon>& weapon) { return weapon && weapon->id == id; });
    return found == weapons.end() ? nullptr : *found;
}

void Weapon::SetID() {
    const std::string own = ToLower(object().name);
    id = LastWeaponNamed([&](const std::string& name) { return Contains(name, own); }, id);
}

/// False for a weapon that no player holds, which then does nothing.
bool Weapon::Link() {
    // `player` is stored only after the holder, its body and the camera are found, so a failed
    // attempt is made again at the next call and a successful one is not repeated.
    if (player) return true;
    playerWeapons = GetInParents<PlayerWeapons>();
    const Ref<Camera> camera = Camera::Main();
    if (!playerWeapons || !playerWeapons->playerObj || !camera) return false;
    const Object& body = *playerWeapons->playerObj;
    player = body.Get<FPSPlayer>();
    FPSWalkerComponent = body.Get<FPSRigidBodyWalker>();
    IronsightsComponent = body.Get<Ironsights>();
    InputComponent = body.Get<InputControl>();
    mainCamTransform = &camera->transform();
    managerUI = Locator::Get<UIManager>();
    firefx = playerWeapons->aSources.at(0);
    otherfx = playerWeapons->aSources.at(1);
    return true;
}

void Weapon::OnEnable() {
    if (Link()) Start(Draw());
}

void Weapon::OnStart() {
    // The id picks the saved attachments and GetValues is handed them, so the manager must be set
    // and loaded before the values are worked out.
    attachmentManager.Set(id);
    attachmentManager.Initialize();
    if (stats) _values = stats->GetValues(_values, attachmentManager);
    if (AmmoManager::instance) ammoType = static_cast<int>(AmmoManager::instance->GetAmmoType(id));
    // With a clip of 30 the default 50 becomes 30, which ReloadsByShell takes as a whole-clip
    // reload. The inner max keeps the upper bound from falling below the lower one when the clip
    // size is 0.
    bulletsToReload = Clamp(bulletsToReload, 1, std::max(bulletsPerClip, 1));
    bulletsLeft = IsMeleeCategory() ? 1
                  : IsRanged()      ? Clamp(bulletsLeft, 0, bulletsPerClip)
                                    : bulletsPerClip;
    gunAngles = gunAnglesTarget;
    HideMuzzleFlash();
    ResetMuzzleFlashReduction(semiAuto);
    if (Link()) UpdateZoomButton();
}

Routine Weapon::Draw() {
    while (!AmmoManager::instance) co_await EndOfFrame();
    TakeClip();
    UpdateZoomButton();
    if (!unarmed && LevelHasSettled() && playerWeapons->switching) PlayReady();
}

void Weapon::PlayReady() {
    StopReload();
    PlaySound(readySnd, Time::Scale());
    // Dated one frame back, so the readyTime that IsDrawn waits for is counted from the previous
    // frame and not from this one.
    startTime = Time::Now() - Time::Delta();
    gunAngles = gunAnglesTarget;
    PlayMeshClip("Ready", readyAnimSpeed);
}

void Weapon::OnDisable() {
    if (!player) return;
    ReturnClip();
    HideMuzzleFlash();
    ResetBurst();
    shooting = false;
    if (const Ref<UIGamePlay> hud = Hud()) Switch(hud->crosshairsHit, false);
}

void Weapon::UpdateZoomButton() {
    // Unarmed and swinging weapons count as 0. A canZoomNullOrOne other than 0 or 1 leaves canZoom
    // and the button as they are.
    const int allowed = unarmed || !IsRanged() ? 0 : _values.canZoomNullOrOne;
    if (allowed != 0 && allowed != 1) return;
    canZoom = allowed == 1;
    if (UIInputManager::instance) Switch(UIInputManager::instance->m_ZoomButton, canZoom);
}

void Weapon::Lower() {
    if (!Link()) return;
    if (ReloadsByShell() && IsReloading()) PlayMeshClip("Neutral", kSwitchClipSpeed, 0);
    bulletsReloaded = 0;
    StopReload();
    if (LevelHasSettled()) PlayCameraClip("CameraSwitch");
    // The clip runs forwards to the sprint pose. With a running or crawling player it starts at
    // its end, 1, so the weapon is there at once; otherwise it starts at the ready pose, 0.
    const bool down = FPSWalkerComponent->canRun || FPSWalkerComponent->proneMove;
    PlaySprintClip(kSwitchClipSpeed, 0, down ? 1.f : 0.f);
}

void Weapon::Raise() {
    object().SetActive(true);
    if (!player) return;
    transform().SetLocalPosition({0, -kDrawDepth, 0});
    sprintAnimState = FPSWalkerComponent->canRun || FPSWalkerComponent->proneMove;
    // Both cases start at the sprint pose: forwards the clip stays at its end, while backwards it
    // brings the weapon up to the ready pose.
    PlaySprintClip(sprintAnimState && !unarmed ? kSwitchClipSpeed : -kSwitchClipSpeed, 0, 1.f);
}

void Weapon::PutAway() {
    transform().SetLocalPosition({});
    // Left false, this would make the first UpdateReadiness after the next draw take it for the
    // end of a sprint and restart recoveryTime.
    sprintState = true;
    object().SetActive(false);
}

void Weapon::OnFrame() {
    if (!player) return;
    Switch(LazerRenderer, !player->zoomed);
    if (_values.canLocateTarget == 1) UpdateTargetLock();
    OfferFreeAmmo();
    if (Time::Scale() <= 0) return;

    // Set again in each running frame, so sounds slow with the game: at half time scale a
    // firePitch of 1 plays at 0.5. The next line also replaces the pitch that PlaySound gave
    // otherfx.
    firefx->pitch = firePitch * Time::Scale();
    otherfx->pitch = Time::Scale();
    if (IsInService()) {
        FadeMuzzleFlash();
        ReadReloadKey();
        ReadTrigger();
        RunBurst();
        SwitchFireMode();
        if (Time::Now() > shootStartTime + kShootingTime) shooting = false;
    }
    if (Time::Now() > barrelSmokeTime + kSmokeTime) emitBarrelSmoke = false;
    if (!unarmed) EaseAngles();
}

void Weapon::OnPhysicsStep() {
    if (!player) return;
    ShowAmmo();
    if (IsInService()) {
        UpdateReload();
        if (FPSWalkerComponent->canRun) StopRoutine(kShellRoutine);
        UpdateReadiness();
        ClickWhenEmpty();
        if (Time::Now() > shootStartTime + kStringGap) bulletsJustFired = 0;
    }
    if (!unarmed) UpdateSprintPose();
}

void Weapon::EaseAngles() {
    constexpr float kSmoothTime = 0.14f;
    // gunAngleVel carries the speed of each axis from frame to frame, so a new target bends the
    // motion instead of restarting it.
    for (int axis = 0; axis < 3; ++axis) {
        gunAngles[axis] = SmoothDampAngle(gunAngles[axis], gunAnglesTarget[axis], gunAngleVel[axis],
                                          kSmoothTime, Time::Delta());
    }
    transform().SetLocalEulerAngles(gunAngles);
}

void Weapon::UpdateReadiness() {
    constexpr float kRangedDrop = -0.4f, kMeleeDrop = -1.4f;
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    if (!walker.hideWeapon)
        IronsightsComponent->climbMove = 0;
    else if (walker.lowerGunForClimb)
        IronsightsComponent->climbMove = IsRanged() ? kRangedDrop : kMeleeDrop;

    canShoot = walker.hideWeapon ? !walker.lowerGunForClimb : !IsHeldBackBySprint();
    // sprintState still holds the previous step's answer here, so recoveryTime is set only on the
    // step when shooting becomes possible again.
    if (canShoot && !sprintState) recoveryTime = Time::Now();
    sprintState = canShoot;
    if (canShoot && !walker.hideWeapon) sprintReloadState = false;
}

// Sprinting or lying prone holds the weapon back only while the player moves and nothing overrides
// it. Reloading, aiming, being in the air, crouching or a cancelled sprint lift the hold; holding
// fire does so too, but not when prone. Sideways input counts only when prone, so a sprinter with
// inputY at 0 can still shoot.
bool Weapon::IsHeldBackBySprint() const {
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    const bool inTheAir =
        (walker.jumping && !walker.grounded) || walker.fallingDistance > Ironsights::kShortFall;
    const bool wanted = IsReloading() || IsAimed() || (InputComponent->fireHold && !walker.prone);
    if ((!walker.sprintActive && !walker.prone) || walker.crouched || walker.cancelSprint ||
        inTheAir || wanted)
        return false;
    return walker.inputY != 0 || (walker.prone && walker.inputX != 0);
}

void Weapon::UpdateSprintPose() {
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    const bool rising = walker.midPos < walker.standingCamHeight && walker.proneRisen;
    const bool sprinting = !canShoot && walker.moving && !walker.hideWeapon && !walker.crouched &&
                           !walker.cancelSprint && !rising && !IsReloading();
    // Acts only on a change and passes no start point, so a sprint broken off halfway runs back
    // from the pose it had reached, not from the end.
    if (sprinting == sprintAnimState) return;
    sprintAnimState = sprinting;
    playerWeapons->sprintSwitchTime = Time::Now();
    const float speed = PistolSprintAnim ? 4 : 2;
    PlaySprintClip(sprinting ? speed : -speed, kClipFade);
}

bool Weapon::IsInService() const {
    return !unarmed && player->hitPoints > 0;
}

// Goes by the AmmoManager's answer for the id, whereas IsRanged goes by meleeSwingDelay, so the
// two can differ. Before the manager exists the answer is false.
bool Weapon::IsMeleeCategory() const {
    return AmmoManager::instance && AmmoManager::instance->isMeele(id);
}

bool Weapon::IsReloading() const {
    return IronsightsComponent->reloading;
}

bool Weapon::IsAimed() const {
    return player->zoomed && IsRanged();
}

Ref<UIGamePlay> Weapon::Hud() const {
    return managerUI ? managerUI->GamePlay() : nullptr;
}

void Weapon::PlaySound(const Asset<Sound>& sound, float pitch) const {
    otherfx->volume = 1;
    otherfx->pitch = pitch;
    otherfx->PlayClip(sound);
}

void Weapon::PlayMeshClip(std::string_view clip, float speed, float fade) const {
    if (weaponMesh) Replay(weaponMesh->Get<Animation>(), clip, speed, fade);
}

void Weapon::PlayCameraClip(std::string_view clip, float speed) const {
    Replay(mainCamTransform->Get<Animation>(), clip, speed, kClipFade);
}

std::string_view Weapon::SprintClip() const {
    return PistolSprintAnim ? "PistolSprinting" : "RifleSprinting";
}

// Without `from` the clip goes on from its present time; with it, it jumps there first. This clip
// belongs to the weapon's own Animation, not to the one on weaponMesh that PlayMeshClip uses.
void Weapon::PlaySprintClip(float speed, float fade, std::optional<float> from) const {
    const Ref<Animation> animation = Get<Animation>();
    if (!animation) return;
    AnimationState& state = animation->State(SprintClip());
    state.speed = speed;
    if (from) state.SetNormalizedTime(*from);
    animation->CrossFade(SprintClip(), fade);
}

float Weapon::SprintPose() const {
    const Ref<Animation> animation = Get<Animation>();
    return animation ? animation->State(SprintClip()).NormalizedTime() : 0;
}

} // namespace cubeburst
