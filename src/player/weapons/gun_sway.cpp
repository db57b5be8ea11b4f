/*
 * Keeps the weapon holder at the camera and makes the weapon trail the view, roll with turns and
 * leans, and swing with the sideways bob. Each frame the gait first moves the bob factors, then a
 * swing chosen from the player's state limits the sway. The result goes two ways: the angles are
 * applied to the holder here, while the sideways and upward offsets are left in Ironsights, which
 * adds them to its next pose.
 */
#include "player/weapons/gun_sway.h"

#include "engine/render/camera.h"
#include "player/camera/bob.h"
#include "player/fps_player.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/weapons/ironsights.h"
#include "player/weapons/weapon.h"

namespace cubeburst {

COMPONENT(GunSway) {
    FIELDS(playerObj, dampSpeed, swayAmount, rollSwayAmount, gunBobRoll, gunBobYaw,
           walkBobYawAmount, walkBobRollAmount, sprintBobYawAmount, sprintBobRollAmount);
}

void GunSway::OnStart() {
    FPSPlayerComponent = playerObj->Get<FPSPlayer>();
    horizontalBob = playerObj->Get<HorizontalBob>();
    cameraTransform = &Camera::Main()->transform();
    // The shares must be in range before the walking pair scales the bob factors below.
    for (float* share :
         {&walkBobYawAmount, &walkBobRollAmount, &sprintBobYawAmount, &sprintBobRollAmount})
        *share = Clamp01(*share);
    gunBobRoll *= walkBobRollAmount;
    gunBobYaw *= walkBobYawAmount;
    lastView = lagging = cameraTransform->EulerAngles();
}

void GunSway::OnAfterFrame() {
    constexpr float kLeanRoll = 10;
    const Ref<Weapon> weapon = FPSPlayerComponent->ActiveWeapon();
    const Vec3 view = cameraTransform->EulerAngles();
    // The sway divides by the frame time, so a stopped clock, like an empty hand, snaps the
    // lagging angles to the view instead.
    if (weapon && Time::Delta() > 0) {
        FollowGait();
        Sway(SwingOf(*weapon), view);
    } else {
        lagging = view;
    }
    lastView = view;
    const float stride = horizontalBob->dampOrg;
    const float roll = localRoll - stride * gunBobRoll -
                       kLeanRoll * FPSPlayerComponent->FPSWalkerComponent->leanPos;
    transform().SetPositionAndRotation(cameraTransform->Position(),
                                       Euler(lagging) * Euler(0, stride * gunBobYaw, roll));
}

void GunSway::FollowGait() {
    const bool running = FPSPlayerComponent->FPSWalkerComponent->canRun;
    const float step = 60 * Time::Delta();
    gunBobYaw =
        MoveTowards(gunBobYaw, running ? 12 * sprintBobYawAmount : -16 * walkBobYawAmount, step);
    const float roll = 15 * (running ? sprintBobRollAmount : walkBobRollAmount);
    // Running only raises the roll factor and walking only lowers it. With all shares at 1 it
    // starts at 10, which walking leaves alone, and the first run takes it to 15.
    if (running == (gunBobRoll < roll)) gunBobRoll = MoveTowards(gunBobRoll, roll, step);
}

GunSway::Swing GunSway::SwingOf(const Weapon& weapon) const {
    const FPSPlayer& player = *FPSPlayerComponent;
    const auto scaled = [this](Swing swing, float share) {
        return Swing{swing.swingAmt * swayAmount * share, swing.swingSpeed * swayAmount * share,
                     swing.rollSpeed * rollSwayAmount * share};
    };
    // Running outranks the zoom, and its swing has no roll.
    if (player.FPSWalkerComponent->canRun)
        return scaled({0.02f, 0.000025f, 0}, weapon.swayAmountUnzoomed);
    if (player.zoomed && weapon.IsRanged() && !player.IronsightsComponent->reloading)
        return scaled({0.025f, 0.0001f, 0.075f}, weapon.swayAmountZoomed);
    return scaled({0.035f, 0.00015f, 0.025f}, weapon.swayAmountUnzoomed);
}

void GunSway::Sway(const Swing& swing, Vec3 view) {
    constexpr float kRollSmoothing = 0.075f;
    const float delta = Time::Delta();
    // The shorter way round: a turn from 359 to 1 degrees counts as 2, not as -358.
    const float pitchChange = DeltaAngle(lastView.x, view.x);
    const float yawChange = DeltaAngle(lastView.y, view.y);
    Ironsights& pose = *FPSPlayerComponent->IronsightsComponent;
    // swingSpeed times degrees a second: at 0.00015, a turn of 200 a second shifts the weapon by
    // 0.03 against the turn, just within a swingAmt of 0.035.
    pose.side = Clamp(-swing.swingSpeed / delta * yawChange, -swing.swingAmt, swing.swingAmt);
    pose.raise = Clamp(swing.swingSpeed / delta * pitchChange, -swing.swingAmt, swing.swingAmt);
    localRoll = Lerp(localRoll, -3 * swing.rollSpeed * yawChange, 5 * delta);
    for (int axis = 0; axis < 3; ++axis) {
        lagging[axis] = SmoothDampAngle(lagging[axis], view[axis], dampVelocity[axis],
                                        axis == 2 ? kRollSmoothing : dampSpeed, delta);
    }
}

} // namespace cubeburst
