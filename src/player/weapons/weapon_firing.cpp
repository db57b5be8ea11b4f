/*
 * Decides when the weapon fires and carries out the shot. ReadTrigger and RunBurst turn a held
 * trigger into calls of Fire, whose gates may each refuse. An accepted shot starts FireOneShot,
 * which plays the sound, moves model and view, spends the round and casts every projectile through
 * CastShot or CastSwing; these pass what they strike to HitObject. State kept between frames links
 * the steps: `semiState` and `burstHold` remember a press already answered, and `bulletsJustFired`
 * widens the spread and the climb of later shots.
 */
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "levels/guided/tutorial_manager.h"
#include "player/camera/smooth_mouse_look.h"
#include "player/fps_player.h"
#include "player/input/input_control.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/weapons/ironsights.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"
#include "player/weapons/weapon_effects.h"

namespace cubeburst {

void Weapon::ReadTrigger() {
    if (!InputComponent->fireHold && !Input::Held("Fire Key") && !(aiFire && !waterFireState)) {
        // Letting go is what arms the next single shot or burst.
        semiState = burstHold = false;
    } else if (semiAuto) {
        // Fire must come before the flag is set, because PassesClipGate refuses a semi-automatic
        // weapon whose `semiState` is on. The flag is set even if the shot was refused, so one
        // press makes one attempt.
        if (!semiState) Fire();
        semiState = true;
    } else if (!burstFire) {
        // Called for as long as the trigger is held; the cooldown test inside Fire sets the pace.
        Fire();
    } else if (!burstState && !burstHold) {
        burstState = true;
        // Stops a held trigger from starting a second burst after the first.
        burstHold = burstShotsFired < burstShots;
    }
}

void Weapon::RunBurst() {
    if (!burstState) return;
    const bool blocked = !canShoot || IsReloading() || playerWeapons->switching ||
                         SprintPose() > kRaised || !IsDrawn();
    // A refused Fire leaves `burstShotsFired` alone, so the shot is tried again on the next call.
    // With `burstShots` at 3 the burst ends after three shots, once the fire button is up, or at
    // once when something blocks it.
    if (!blocked && burstShotsFired < burstShots)
        Fire();
    else if (blocked || !InputComponent->fireHold)
        ResetBurst();
}

void Weapon::ResetBurst() {
    burstState = false;
    burstShotsFired = 0;
}

/// A press lasts one frame, so this runs with the frames: a physics step could miss it.
void Weapon::SwitchFireMode() {
    const bool pressed = InputComponent->fireModePress || InputComponent->xboxDpadUpPress;
    // Armed again only when the button is up, so holding it changes the mode once.
    if (!pressed) fireModeState = true;
    if (!pressed || !fireModeState || !canShoot || IsReloading() || SprintPose() >= kRaised) return;
    ResetBurst();
    if (!fireModeSelectable) return;

    // Has to read `semiAuto` before the branches below change it.
    ResetMuzzleFlashReduction(!semiAuto);
    // With `burstAndAuto` the order is single, burst, automatic, and single again. Without it the
    // weapon alternates between single and its other mode, and `burstFire` is left as it was.
    if (semiAuto) {
        semiAuto = false;
        burstFire |= burstAndAuto;
    } else if (burstAndAuto && burstFire) {
        burstFire = false;
    } else {
        semiAuto = true;
    }
    fireModeState = false;
    PlaySound(noammoSnd, 1);
}

void Weapon::Fire() {
    // The order matters, since two of the gates have effects: the clip gate can refill during the
    // tutorial, and the water gate can click. The click is therefore heard only when clip and
    // cooldown would have let the shot go.
    if (!player || !PassesClipGate() || !HasCooledDown() || !PassesWaterGate() ||
        !PassesReloadGate())
        return;
    if (!canShoot || playerWeapons->switching) return;
    bulletsReloaded = 0;
    const float recoveryTimeAmt = PistolSprintAnim ? 0.2f : 0.4f;
    if (Time::Now() <= recoveryTime + recoveryTimeAmt || !IsDrawn()) return;

    Start(FireOneShot());
    StopReload();
    otherfx->Stop();
    if (IsRanged()) {
        MuzzFlash();
        Start(kShellRoutine, SpawnShell());
        ++bulletsJustFired;
    }
    // Dated back by a twentieth of a frame: with frames of 0.02 s that is 0.001 s.
    shootStartTime = Time::Now() - Time::Delta() / 20;
    shooting = true;
}

// During the tutorial the clip is kept at one round or more and the gate always opens. Otherwise a
// melee weapon passes, while others need a round, a new press if semi-automatic, and no last
// reload under way.
bool Weapon::PassesClipGate() {
    if (!TutorialManager::isOn())
        return IsMeleeCategory() || (bulletsLeft > 0 && !(semiAuto && semiState) && !lastReload);
    bulletsLeft = std::max(bulletsLeft, 1);
    return true;
}

bool Weapon::PassesWaterGate() {
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    if (!walker.holdingBreath || (fireableUnderwater && !walker.lowerGunForSwim)) return true;
    // The exchange clears the flag, so the click sounds once until `cantFireState` is set again.
    // `waterFireState` then makes ReadTrigger ignore `aiFire`.
    if (std::exchange(cantFireState, false)) {
        PlaySound(noammoSnd, 1);
        waterFireState = true;
    }
    return false;
}

/// A shot may cut a shell-by-shell reload short, once two loads are in.
bool Weapon::PassesReloadGate() const {
    if (!IsReloading()) return !ReloadsByShell() || bulletsLeft > 0;
    // With `bulletsToReload` at 2 the clip must hold at least 4 rounds, counting those left in it
    // before the reload.
    return ReloadsByShell() && bulletsLeft >= 2 * bulletsToReload &&
           Time::Now() > reloadEndTime + reloadTime;
}

Routine Weapon::FireOneShot() {
    firePitch = Random().Range(0.96f, 1.0f);
    // Following the time scale lowers the sound in slow motion.
    firefx->pitch = firePitch * Time::Scale();
    firefx->PlayOneShot(fireSnd);
    if (heldProjectileMesh) Start(HideProjectile());
    // HitObject counts from here, so that one shot makes its flesh effects once.
    hitCount = 0;

    const bool swings = !IsRanged() && !ThrowAnim;
    if (swings) {
        Swing(swingSide);
        if (!oneSided) swingSide = !swingSide;
        // The blow is cast after the delay, and so from where the camera is by then, not where it
        // was at the press.
        co_await Seconds(meleeSwingDelay);
    } else {
        if (ThrowAnim)
            Swing(true);
        else
            PlayMeshClip("Fire", fireAnimSpeed);
        WeaponKick();
        // One round is spent however many projectiles follow, and none during the tutorial.
        if (!TutorialManager::isOn()) bulletsLeft = std::max(bulletsLeft - 1, 0);
        if (burstFire) ++burstShotsFired;
    }
    for (int i = 0; i < projectileCount; ++i) swings ? CastSwing() : CastShot();
}

void Weapon::Swing(bool fromRight) const {
    constexpr float kFade = 0.1f;
    PlayCameraClip(fromRight ? "CameraMeleeSwingRight" : "CameraMeleeSwingLeft",
                   fromRight ? 1.7f : 1.6f);
    PlayMeshClip(fromRight ? "MeleeSwingRight" : "MeleeSwingLeft", fireAnimSpeed, kFade);
}

void Weapon::CastShot() {
    const Vec3 direction = SprayDirection();
    const Vec3 eye = mainCamTransform->Position();
    const auto hit = Physics::Raycast(eye, direction, range(), bulletMask);
    // The bolt is for show: it flies to the point already hit, or to the end of the range on a
    // miss.
    if (projectileObj && projetileOrigin && projectileObj->Get<Bolt>()) {
        Instantiate(*projectileObj, projetileOrigin->Position(), projetileOrigin->Rotation())
            ->Get<Bolt>()
            ->FlyTo(hit ? hit->point : eye + direction * range());
    }
    if (hit) {
        const bool onWater = hit->object().HasTag(Tag::Water);
        HitObject(*hit, direction);
        // The second ray starts on the water, so liquid is taken out of its mask. It has the full
        // range again: with a range of 100 and water at 60, it reaches 160 from the eye.
        const LayerMask liquidMask = bulletMask.Without(Layer::Liquid);
        const auto beneath =
            onWater ? Physics::Raycast(hit->point, direction, range(), liquidMask) : std::nullopt;
        if (beneath) HitObject(*beneath, direction);
    }
    if (id == WeaponID::MedievalCannon) FireProjectileGrenade();
}

void Weapon::CastSwing() {
    const Vec3 eye = mainCamTransform->Position();
    const Vec3 direction = SprayDirection();
    // A range of 2 with a height modifier of 0.4 reaches 2.4.
    const float reach = range() * (1 + 0.5f * FPSWalkerComponent->playerHeightMod);
    auto hit = Physics::SphereCast(eye, FPSWalkerComponent->capsule->Radius() / 3, direction, reach,
                                   bulletMask);
    // The sphere passes over whatever is so near that it starts inside.
    if (!hit) hit = Physics::Raycast(eye, direction, range(), bulletMask);
    if (hit) HitObject(*hit, direction);
}

/// How much a long string of shots multiplies spread or climb.
float Weapon::RecoilGrowth(float damping) const {
    constexpr float kEarly = 1.2f;
    if (bulletsJustFired <= shotsBeforeRecoil) return kEarly;
    // With `shotsBeforeRecoil` at 4 and a damping of 2.4, a count of 8 gives 5 to the power 0.5,
    // about 2.24. Larger damping means slower growth.
    return std::pow(static_cast<float>(bulletsJustFired - shotsBeforeRecoil + 1),
                    Divide(kEarly, damping));
}

Vec3 Weapon::SprayDirection() const {
    const bool careful = fireModeSelectable && semiAuto;
    // A spread of 0.06 becomes 0.012 when aimed in selectable single fire, 0.02 when aimed
    // otherwise, 0.03 from the hip in single fire, and stays 0.06 from the hip otherwise.
    float shotSpreadAmt =
        IsAimed() ? shotSpread / (careful ? 5.f : 3.f) : shotSpread / (careful ? 2.f : 1.f);
    if (FPSWalkerComponent->crouched) shotSpreadAmt *= 0.75f;
    if (useRecoilIncrease) shotSpreadAmt *= RecoilGrowth(aimDirRecoilIncrease);
    // The sideways parts are measured against 1 forward: a spread of 0.02 strays up to 0.2 metres
    // on each axis at 10 metres.
    return transform().TransformDirection(
        {shotSpreadAmt * Random().Range(-1.f, 1.f), shotSpreadAmt * Random().Range(-1.f, 1.f), 1});
}

void Weapon::WeaponKick() {
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    const bool braced = IsRanged() && (player->zoomed || walker.prone);
    const bool creeping = walker.crouched && (walker.inputX != 0 || walker.inputY != 0);
    const float strength = braced ? 1 : creeping ? 2.75f : 1.75f;
    const float side = Random().Range(-2.f, 2.f) * kickSide * strength;
    const float up = Random().Range(1.5f, 2.f) * kickUp * strength;
    const Quat kickRotation = Euler(mainCamTransform->LocalEulerAngles() - Vec3(up, side, 0));
    // Only a tenth of the turn is made: a kick of 3.5 degrees moves the view by about 0.35.
    mainCamTransform->SetLocalRotation(
        Slerp(mainCamTransform->LocalRotation(), kickRotation, 0.1f));
    if (!useViewClimb) return;

    Vec2 climb;
    if (viewClimbSide > 0 || viewClimbRight > 0)
        climb.x = side * 0.25f * viewClimbSide + viewClimbRight;
    if (viewClimbUp > 0) climb.y = up * 0.125f * viewClimbUp;
    // Sideways climb is halved and upward climb cut to a sixth. Lying prone replaces the growth
    // with 0.5, so an upward climb of 1.2 becomes 0.1.
    if (useRecoilIncrease)
        climb *= (walker.prone ? 0.5f : RecoilGrowth(viewKickIncrease)) / Vec2(2, 6);
    for (const Ref<SmoothMouseLook>& look : IronsightsComponent->Looks()) {
        if (!look) continue;
        // Added rather than set, so quick shots pile up.
        look->recoilX += climb.x;
        look->recoilY += climb.y;
    }
}

} // namespace cubeburst
