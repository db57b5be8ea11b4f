#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"
#include "engine/render/texture.h"
#include "engine/ui/overlay.h"
#include "services/ad_status_callback.h"

namespace cubeburst {

class FPSRigidBodyWalker;
class Image;
class InputControl;
class Ironsights;
class LaunchController;
class PlayerWeapons;
class SmoothMouseLook;
class UIGamePlay;
class UIManager;
class Weapon;
class WeaponEffects;
class WorldRecenter;

/// The player's state: health and every way of losing it, the level clock, bullet time, the zoom
/// and the use of things within reach.
class FPSPlayer : public Component, public AdStatusCallback {
    DECLARE_COMPONENT(FPSPlayer, Component);

public:
    // Found at the start, unless the scene sets them
    Ref<LaunchController> launchController;
    Ref<UIManager> managerUI;
    Ref<UIGamePlay> gamePlayUI;
    Ref<Transform> cameraTransform;
    Ref<Ironsights> IronsightsComponent;
    Ref<InputControl> InputComponent;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<WorldRecenter> WorldRecenterComponent;
    Ref<PlayerWeapons> weaponManager;
    Ref<WeaponEffects> WeaponEffectsComponent;
    Ref<SmoothMouseLook> MouseLookComponent;

    Ref<Object> weaponObj;
    /// The game's components on these and below them are switched off by a restart.
    std::vector<Ref<Object>> children;
    Ref<Image> painFadeObj;
    // Templates
    Ref<Object> levelLoadFadeObj, helpGuiObj, hungerGuiObj, thirstGuiObj;
    // Held for the armour, the suit and the mount, which switch them
    Ref<Object> helmetArmor, helmetSuit, headgear, mountCam, mountCanvas, rocketCanvas;
    OverlayStyle GameStyle, m_BackgroundGUI;
    Asset<Sound> painLittle, painBig, painDrown, die, dieDrown, gasp, catchBreath, jumpfx;
    Asset<Sound> enterBulletTimeFx, exitBulletTimeFx;

    float hitPoints = 100;
    float maximumHitPoints = 200;
    float timeLastDamaged = 0;
    bool regenerateHealth = false;
    float maxRegenHealth = 100;
    float healthRegenDelay = 7; // seconds
    float healthRegenRate = 25; // a second
    bool invencibilityActive = false;
    float painScreenKickAmt = 0.016f; // the smaller, the harder the kick

    // The armour pick-up's record. Damage is cut by the armour power-up instead.
    bool isArmored = false;
    float armorVar = 0;
    float armorPoints = 100;
    float maximumArmorPoints = 200;

    bool usePlayerHunger = false;
    float hungerPoints = 0, maxHungerPoints = 100;
    float hungerInterval = 7, starveInterval = 3, starveAmt = -5;
    bool usePlayerThirst = false;
    float thirstPoints = 0, maxThirstPoints = 100;
    float thirstInterval = 7, thirstDamInterval = 3, thirstDamAmt = -5;

    bool allowBulletTime = true;
    bool bulletTimeActive = false;
    float bulletTimeSpeed = 0.35f;

    // The time spent in the level, and the time left to its goal
    int m_CurrentMinutes = 0, m_CurrentSeconds = 0;
    int countingDownMinutes = 0, countingDownSeconds = 0;

    bool zoomed = false;
    float zoomStopTime = 0;
    bool crosshairVisibleState = true;
    /// True while the tap icon stands in for the crosshair.
    bool crosshairTextureState = false;
    bool restarting = false;
    bool showHelpText = true;
    bool isMounting = false;

    /// Everything that hurts the player comes through here.
    void ApplyDamage(float damage);
    /// A negative amount hurts, without flash or sound.
    void HealPlayer(float healAmt);
    /// Starts the shield, or starts it anew, for that many seconds.
    void setInvencibilityTimer(int invencibilityTime);
    void UpdateHunger(float amount);
    void UpdateThirst(float amount);
    /// Fades out and loads the level again.
    void Die();
    void Respawn();
    void ReturnToStart();
    void ReenableCamera();

    /// Half a second of bullet time.
    void SlowMo();
    void Enterbullettime();
    void Exitbullettime();
    /// Also ends bullet time, and leaves a running shield up for good.
    void StopClock();
    int GetMinutes() const { return m_CurrentMinutes; }
    int GetSeconds() const { return m_CurrentSeconds; }
    int CountingDownMinutes() const { return countingDownMinutes; }
    int CountingDownSeconds() const { return countingDownSeconds; }

    /// Empty while the hands hold nothing.
    Ref<Weapon> ActiveWeapon() const;
    void UISetTapElement(bool activeTap, bool activeLabel, const Asset<Texture>& sprite);
    /// Shows the crosshair, or else the tap icon.
    void UpdateReticle(bool reticleType);

    void onVideoAdWatched(VideoResult result) override;
    void onVideoFailed() override;

private:
    struct Need;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    void FindParts();
    void CreateDisplays();
    void StartFade(bool fadeIn);
    void Restart();

    void OfferRevive();
    void ShowHealth() const;
    void FlashPain() const;
    void PlayPainSound(float damage);
    void KickCamera(float damage) const;
    void Regenerate();
    Need Hunger();
    Need Thirst();
    void Suffer(const Need& need);
    void AddTo(const Need& need, float amount) const;
    Routine resetInvencibility(int seconds);

    void TogglePause();
    void EaseTimeScale();
    void SetBulletTime(bool on);
    Routine BulletTimeBurst();
    Routine RunClock();
    void TickClock();

    bool IsReloading() const;
    void UpdateZoom();
    void UpdateCrosshair();
    bool CanUse() const;
    Ref<Object> UsableInReach() const;
    void UpdateUse();

    Ref<Object> helpGuiObjInstance, hungerGuiObjInstance, thirstGuiObjInstance;
    float gotHitTimer = -1; // no pain sound before this time
    float lastHungerTime = 0, lastStarveTime = 0, lastThirstTime = 0, lastThirstDamTime = 0;
    /// The time scale to go back to; 0 unless the pause key has stopped the game.
    float pausedTime = 0;
    float zoomStart = -2, zoomEnd = 0, zoomDelay = 0.4f;
    bool zoomStartState = false, zoomEndState = false;
    bool zoomBtnState = true;   // the end of the last zoom has been noted
    bool pickUpBtnState = true; // the use control was up in the last step
};

} // namespace cubeburst
