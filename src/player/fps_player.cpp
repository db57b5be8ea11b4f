/*
 * Ties the player's parts together: finds the components that the other methods lean on, sets up
 * the level's start and drives the rest from two hooks. The frame hook deals with pause, time
 * scale and health. The physics hook deals with restart, zoom, crosshair and use in that order, so
 * the crosshair sees the zoom state of the same step. Death and restart both end in the same
 * fade-out, while returning to the start only moves the player.
 */
#include "player/fps_player.h"

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/ui/image.h"
#include "frame/data.h"
#include "frame/launch_controller.h"
#include "frame/locator.h"
#include "frame/ui/hud/ui_game_play.h"
#include "frame/ui/ui_manager.h"
#include "player/camera/camera_kick.h"
#include "player/camera/smooth_mouse_look.h"
#include "player/camera/world_recenter.h"
#include "player/input/input_control.h"
#include "player/level_load_fade.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/props/power_up.h"
#include "player/weapons/ironsights.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"
#include "player/weapons/weapon_effects.h"

namespace cubeburst {
namespace {

constexpr float kSpawnLift = 1.5f;
constexpr float kFadeSeconds = 2;
// A screen 1750 wide gives a font size of 50.
constexpr int kLettersAcrossScreen = 35;

// OnStart turns off collision between the two layers of each pair.
constexpr std::pair<Layer, Layer> kLayersThatPass[] = {
    {Layer::Player, Layer::Debris},          {Layer::Debris, Layer::Debris},
    {Layer::Player, Layer::FallingProp},     {Layer::FallingProp, Layer::NPCs},
    {Layer::HeldWeapon, Layer::IgnoreCasts}, {Layer::HeldWeapon, Layer::NPCs},
    {Layer::HeldWeapon, Layer::Debris},      {Layer::HeldWeapon, Layer::Player},
    {Layer::HeldWeapon, Layer::World},       {Layer::HeldWeapon, Layer::FallingProp},
};

template <class T>
void TakeFrom(const Ref<Object>& holder, Ref<T>& part) {
    // A part that is already set is kept, so FindParts can run twice without replacing what the
    // scene or the first pass supplied.
    if (!part && holder) part = holder->Get<T>();
}

/// Whether the component makes things happen, as opposed to showing them.
bool IsBehaviour(const Component& component) {
    // One of the three hooks is enough. Restart uses this to stop what runs by the frame or step
    // and leave the other components on.
    const Class& type = component.GetClass();
    return type.Defines(Hook::Frame) || type.Defines(Hook::AfterFrame) ||
           type.Defines(Hook::PhysicsStep);
}

} // namespace

COMPONENT(FPSPlayer) {
    FIELDS(cameraTransform, weaponObj, children, painFadeObj, levelLoadFadeObj, helpGuiObj,
           hungerGuiObj, thirstGuiObj, helmetArmor, helmetSuit, headgear, mountCam, mountCanvas,
           rocketCanvas, GameStyle);
    FIELDS(painLittle, painBig, painDrown, die, dieDrown, gasp, catchBreath, jumpfx,
           enterBulletTimeFx, exitBulletTimeFx);
    FIELDS(hitPoints, maximumHitPoints, regenerateHealth, maxRegenHealth, healthRegenDelay,
           healthRegenRate, invencibilityActive, painScreenKickAmt, isArmored, armorVar,
           armorPoints, maximumArmorPoints);
    FIELDS(usePlayerHunger, hungerPoints, maxHungerPoints, hungerInterval, starveInterval,
           starveAmt, usePlayerThirst, thirstPoints, maxThirstPoints, thirstInterval,
           thirstDamInterval, thirstDamAmt);
    FIELDS(allowBulletTime, bulletTimeActive, bulletTimeSpeed, m_CurrentMinutes, m_CurrentSeconds,
           countingDownMinutes, countingDownSeconds, zoomed, restarting, showHelpText, isMounting);
    OPERATIONS(ApplyDamage, HealPlayer, setInvencibilityTimer, UpdateHunger, UpdateThirst, Die,
               Respawn, ReturnToStart, ReenableCamera, SlowMo, Enterbullettime, Exitbullettime,
               StopClock);
}

void FPSPlayer::OnCreate() {
    Locator::Add(*this);
    FindParts();
}

void FPSPlayer::OnStart() {
    // Parts of other objects that were missing in OnCreate may exist by now, so the search runs a
    // second time.
    FindParts();
    GameStyle.fontSize = ScreenSize().x / kLettersAcrossScreen;
    // Copied after the font size is set, so that both styles share it and differ only in colour
    // and typeface.
    m_BackgroundGUI = GameStyle;
    m_BackgroundGUI.color = Color::black;
    m_BackgroundGUI.letters.typeface = Typeface::Bold;

    Start(RunClock());
    // ReturnToStart teleports here. The point is kept apart from the scene, and WorldRecenter
    // moves it along whenever it shifts the world.
    Data::PlayerSpawnPoint(transform().Position() + kUp * kSpawnLift);
    Data::PlayerSpawnRotation(transform().Rotation());
    // The time scale is global, so one left over from a pause or from bullet time would otherwise
    // slow or stop this start.
    Time::SetScale(1);
    for (const auto& [a, b] : kLayersThatPass) Physics::IgnoreLayerCollision(a, b);
    StartFade(true);
    CreateDisplays();
    ShowHealth();
    isMounting = false;
}

void FPSPlayer::FindParts() {
    Locator::Fetch(launchController);
    managerUI = UIManager::instance;
    if (managerUI) gamePlayUI = managerUI->gameplay;
    if (const auto camera = Camera::Main(); camera && !cameraTransform)
        cameraTransform = &camera->transform();

    const Ref<Object> self = &object();
    TakeFrom(self, IronsightsComponent);
    TakeFrom(self, InputComponent);
    TakeFrom(self, FPSWalkerComponent);
    TakeFrom(self, WorldRecenterComponent);
    TakeFrom(weaponObj, weaponManager);
    TakeFrom(weaponObj, WeaponEffectsComponent);
    // The look sits on the camera's parent, so this has to follow the search for cameraTransform.
    if (cameraTransform) TakeFrom(cameraTransform->object().Parent(), MouseLookComponent);
}

// True fades in at the start of the level; Die and Restart pass false to leave it. Without a
// template there is no fade and no loading.
void FPSPlayer::StartFade(bool fadeIn) {
    if (!levelLoadFadeObj) return;
    Instantiate(*levelLoadFadeObj)
        ->Get<LevelLoadFade>()
        ->FadeAndLoadLevel(Color::black, kFadeSeconds, fadeIn);
}

void FPSPlayer::OnFrame() {
    // Pausing comes first: once it has set the scale to 0, EaseTimeScale returns at once and
    // cannot pull the scale back up.
    TogglePause();
    if (allowBulletTime) EaseTimeScale();
    Regenerate();
}

void FPSPlayer::OnPhysicsStep() {
    // The control may be held for many steps. The restarting flag lets just the first of them
    // begin a fade.
    if (InputComponent->restartHold && !restarting) Restart();
    UpdateZoom();
    UpdateCrosshair();
    UpdateUse();
}

Ref<Weapon> FPSPlayer::ActiveWeapon() const {
    return weaponManager ? weaponManager->activeWeapon : nullptr;
}

void FPSPlayer::Restart() {
    Time::SetScale(1);
    StartFade(false);
    restarting = true;
    for (const Ref<Object>& child : children) {
        if (!child) continue;
        for (const Ref<Component>& component : child->GetAllInChildren<Component>()) {
            if (component && IsBehaviour(*component)) component->SetEnabled(false);
        }
    }
}

void FPSPlayer::Die() {
    PowerUp::NoPowerUp();
    // Only the flag is cleared here; EaseTimeScale then brings the scale back to 1 over the next
    // frames.
    bulletTimeActive = false;
    Audio::PlayOneShot(FPSWalkerComponent->drowning ? dieDrown : die);
    FPSWalkerComponent->cancelSprint = true;
    StartFade(false);
}

void FPSPlayer::Respawn() {
    Die();
    // Clears the movement input as well, so the walker is not left with the last direction
    // pressed.
    FPSWalkerComponent->inputX = FPSWalkerComponent->inputY = 0;
}

void FPSPlayer::ReturnToStart() {
    FPSWalkerComponent->Teleport(Data::PlayerSpawnPoint());
    if (const auto kick = Locator::Get<CameraKick>()) kick->Respawn();
}

void FPSPlayer::ReenableCamera() {
    // The camera may have been missing when FindParts ran, so the look is searched for again, this
    // time among the main camera's parents.
    if (!MouseLookComponent && Camera::Main())
        MouseLookComponent = Camera::Main()->GetInParents<SmoothMouseLook>();
    if (MouseLookComponent) MouseLookComponent->SetEnabled(true);
}

void FPSPlayer::onVideoAdWatched(VideoResult) {
    Log::Debug("VideoReward");
}

void FPSPlayer::onVideoFailed() {
    Log::Debug("VideoFailed");
}

} // namespace cubeburst
