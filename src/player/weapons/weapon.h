#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"
#include "engine/render/texture.h"
#include "player/weapons/ammo_manager.h"
#include "player/weapons/weapon_attachments.h"

namespace cubeburst {

class AudioSource;
class Drawable;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class Light;
class UIGamePlay;
class UIManager;

struct CastHit;

/// One weapon of the player's. Only the one in the hand is switched on. Times are in seconds.
class Weapon : public Component {
    DECLARE_COMPONENT(Weapon, Component);

public:
    using Values = WeaponValues;

    /// For this long after a level has loaded, weapons neither reload nor take time to switch.
    static constexpr float kSettlingTime = 2;
    /// Up to this share of the sprint pose it still counts as raised.
    static constexpr float kRaised = 0.35f;

    // What it is
    WeaponType type = WeaponType::None;
    WeaponID id = WeaponID::Unarmed;
    int ammoType = 0; // an AmmoManager::AmmoType
    bool startedWeapon = false;
    bool unlocked = false;
    bool unarmed = false; // it cannot attack at all
    Asset<WeaponStats> stats;
    WeaponAttachmentManager attachmentManager;
    /// From the start on these include the upgrades.
    Values _values;
    Asset<Texture> mySprite, greySprite;
    Ref<Object> weaponMesh; // carries the clips
    Ref<Object> weaponDropObj;
    bool droppable = true, dropWillDupe = false;
    bool silentShots = false;
    Asset<Sound> fireSnd, reloadSnd, noammoSnd, readySnd;

    // The clip, and its copy of the category's pool
    int bulletsLeft = 0, bulletsPerClip = 30;
    /// Less than a clip reloads shell by shell.
    int bulletsToReload = 50;
    int bulletsReloaded = 0;
    int ammo = 150, maxAmmo = 999;
    int lastBullets = 0;        // the clip when it was put away
    bool wasJustGrabbed = true; // it has never been put away
    bool wasAlreadyPicked = false;
    float reloadTime = 1.75f;
    /// It cannot fire for this long after the last shell.
    float reloadLastTime = 1.2f;
    float reloadLastStartTime = -kInfinity;
    bool lastReload = false;
    float fireAnimSpeed = 1, reloadAnimSpeed = 1.15f, shellRldAnimSpeed = 0.7f, readyAnimSpeed = 1;
    Ref<Object> heldProjectileMesh;

    // Shots
    int force = 200;
    int headshotDamage = 300;
    bool canDoHeadShot = false;
    int projectileCount = 1;
    LayerMask bulletMask;
    /// From the start of a swing to its hit; 0 for a ranged weapon.
    float meleeSwingDelay = 0;
    bool oneSided = false, swingSide = false; // true swings from the right
    bool ThrowAnim = false;                   // swings, but fires rays
    Ref<Object> projectileObj, impactObj;
    Ref<Transform> projetileOrigin;
    float projectileSpeed = 1, impactDuration = 0.5f;

    // Fire modes
    bool aiFire = false; // the bot's trigger
    bool fireModeSelectable = false, semiAuto = false, burstFire = false, burstAndAuto = false;
    int burstShots = 3;
    bool fireableUnderwater = true;
    float readyTime = 0.6f;
    bool PistolSprintAnim = false;
    bool canShoot = true;
    bool shooting = false; // it fired a moment ago
    float shootStartTime = -1;
    bool sprintState = false; // no sprint is holding it back

    // Spread and recoil
    float shotSpread = 0;
    float kickUp = 7, kickSide = 2; // degrees
    float kickBackAmtUnzoom = -0.025f, kickBackAmtZoom = -0.0175f;
    bool useViewClimb = false;
    float viewClimbUp = 1, viewClimbSide = 1, viewClimbRight = 0.75f;
    bool useRecoilIncrease = false;
    int shotsBeforeRecoil = 4;
    float viewKickIncrease = 1.75f, aimDirRecoilIncrease = 2;

    // The muzzle flash and the spent shells
    Ref<Drawable> muzzleFlash;
    bool isDoubleMuzzle = false;
    Ref<Light> muzzleLightObj;
    float muzzleLightDelay = 0.1f, muzzleLightReduction = 100;
    Ref<Object> shellPrefabRB, shellPrefabMesh;
    Ref<Transform> shellEjectPosition;
    Vec3 shellScale{1, 1, 1};
    float shellEjectDelay = 0, shellForce = 0.2f, shellUp = 0.75f, shellSide = 1,
          shellForward = 0.1f;
    float shellRotateUp = 0.25f, shellRotateSide = 0.25f;
    int shellDuration = 5;

    // How it is held
    Vec3 weaponNormalPosition, weaponZoomPosition, weaponSprintPosition;
    float swayAmountUnzoomed = 1, swayAmountZoomed = 1;
    float sprintBobAmountX = 1, sprintBobAmountY = 1, walkBobAmountX = 1, walkBobAmountY = 1;
    bool canZoom = true;
    Vec3 gunAnglesTarget;

    // The target lock
    bool CrossHitOn = false;
    bool HasLockIndicator = false;
    Ref<Drawable> TargetUnlocked, TargetLocked;
    Ref<Object> CrossZoomAnim, LazerRenderer;

    // Only carried
    bool addsToTotalWeaps = true, showAimingCrosshair = true, shootsArrows = false;
    float zoomFOVScope = 55, zoomFOV = 55, proneBobAmountX = 1, proneBobAmountY = 1;
    bool useBarrelSmoke = true, emitBarrelSmoke = false;
    int barrelSmokeShots = 0;
    Vec3 barrelSmokePos;
    float barrelSmokeTime = 0, muzzleSmokeAlpha = 0.25f;
    Color muzzleSmokeColor;
    Asset<Sound> reloadLastSnd;
    Ref<Object> cameraObj;

    const Values& values() const { return _values; }
    void values(const Values& replacement) { _values = replacement; }
    int damage() const { return _values.damage; }
    float fireRate() const { return _values.fireRate; }
    float range() const { return _values.range; }
    float fov() const { return _values.fov; }
    bool IsRanged() const { return meleeSwingDelay == 0; }
    bool ReloadsByShell() const { return bulletsToReload < bulletsPerClip; }
    /// False until the level has run for `kSettlingTime`.
    static bool LevelHasSettled() { return Time::SinceSceneLoad() > kSettlingTime; }
    /// Takes the id from the object's name.
    void SetID();

    /// Shoots, unless something forbids it.
    void Fire();
    /// Not normalised.
    Vec3 SprayDirection() const;
    void HitObject(const CastHit& hit, Vec3 direction);
    void crosshairChangeOn() { CrossHitOn = true; }
    void crosshairChangeOff() { CrossHitOn = false; }
    void FireProjectileGrenade() const;
    void FireProjectile(Vec3 target, Vec3 direction);

    /// Brings `ammo` and `maxAmmo` up to date.
    DoubleInt GetAmmo();
    void AddClipToAmmo();
    /// The rounds that it holds, or will take out of the pool when it is drawn.
    int LoadedRounds() const;
    void SetLoadedRounds(int rounds);

    // For the inventory and the view
    /// Starts lowering it for a switch.
    void Lower();
    /// Switches it on and raises it.
    void Raise();
    void PutAway();
    void HideMuzzleFlash();
    /// 0 in the ready pose and 1 in the sprint pose.
    float SprintPose() const;
    bool IsInLastShell() const { return Time::Now() < reloadLastStartTime + reloadLastTime; }

private:
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDisable() override;

    bool Link();
    Routine Draw();
    void PlayReady();
    void UpdateZoomButton();
    bool IsInService() const;
    bool IsMeleeCategory() const;
    bool IsReloading() const;
    bool IsAimed() const;
    bool IsDrawn() const { return Time::Now() > startTime + readyTime; }
    bool HasCooledDown() const { return Time::Now() >= shootStartTime + fireRate(); }
    Ref<UIGamePlay> Hud() const;
    void PlaySound(const Asset<Sound>& sound, float pitch) const;
    void PlayMeshClip(std::string_view clip, float speed, float fade = kClipFade) const;
    void PlayCameraClip(std::string_view clip, float speed = 1) const;
    void PlaySprintClip(float speed, float fade, std::optional<float> from = {}) const;
    std::string_view SprintClip() const;
    void EaseAngles();
    void UpdateReadiness();
    bool IsHeldBackBySprint() const;
    void UpdateSprintPose();

    void ReadTrigger();
    void RunBurst();
    void ResetBurst();
    void SwitchFireMode();
    bool PassesClipGate();
    bool PassesWaterGate();
    bool PassesReloadGate() const;
    Routine FireOneShot();
    void Swing(bool fromRight) const;
    void CastShot();
    void CastSwing();
    void WeaponKick();
    float RecoilGrowth(float damping) const;

    void MuzzFlash();
    void FadeMuzzleFlash();
    void ResetMuzzleFlashReduction(bool singleShots);
    Routine SpawnShell();
    Routine HideProjectile();
    Routine FlyProjectile(Vec3 target, Vec3 direction);
    void UpdateTargetLock();
    void AnnounceLock() const;
    void ShowLock(bool locked) const;
    void DealDamage(Object& target, Vec3 direction);
    void HitHead(Object& head, Vec3 direction);
    void ShowHitMarker();
    Routine crosshairChange();

    void TakeClip();
    void ReturnClip();
    void LoadFromPool(int rounds);
    void ShowAmmo();
    void OfferFreeAmmo() const;
    void ReadReloadKey();
    void UpdateReload();
    bool MustCancelReload() const;
    void CancelReload();
    void StopReload();
    void ClickWhenEmpty();
    bool MayReload() const;
    void StartReload();
    void BeginReloadStep();
    Routine ReloadClip();
    void FillClip();
    Routine ReloadShells();
    void ShowShellGoingIn(bool last);

    static constexpr float kClipFade = 0.35f;
    static constexpr std::string_view kReloadRoutine = "Reload", kShellRoutine = "SpawnShell";

    Ref<UIManager> managerUI;
    Ref<PlayerWeapons> playerWeapons;
    Ref<FPSPlayer> player;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<Ironsights> IronsightsComponent;
    Ref<InputControl> InputComponent;
    Ref<Transform> mainCamTransform;
    Ref<AudioSource> firefx, otherfx;

    float startTime = 0;    // when it was drawn
    float recoveryTime = 0; // when the last sprint ended
    float reloadStartTime = 0, reloadEndTime = 0;
    float firePitch = 1;
    bool hasClip = false; // its clip is out of the pool
    int keptBack = 0;     // of the clip put away, the rounds that a full pool had no room for
    bool sprintAnimState = false, sprintReloadState = false;
    bool semiState = false, burstHold = false; // this press has had its shot, or its burst
    bool burstState = false;
    bool fireModeState = false, cantFireState = false; // the next press may switch, or click
    bool waterFireState = false;
    int burstShotsFired = 0, bulletsJustFired = 0, hitCount = 0;
    float muzzleFlashReduction = 6.5f; // alpha a second
    Color muzzleFlashColor{1, 1, 1, 0};
    Vec3 gunAngles, gunAngleVel;
};

/// Empty when no weapon of the list has the id.
Ref<Weapon> FirstWithId(const std::vector<Ref<Weapon>>& weapons, WeaponID id);

} // namespace cubeburst
