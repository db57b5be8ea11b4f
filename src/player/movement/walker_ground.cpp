/*
 * Finds the ground beneath the body, judges its slope, measures falls and attaches the body to
 * moving platforms. UpdateGround stores the probe's result in `groundBelow`, `groundLevel` and
 * `grounded`. UpdateFall works from these, so it needs them fresh to time a fall and measure its
 * drop. The contact callbacks separately watch what the capsule touches, for steepness and for
 * platforms.
 */
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "player/camera/world_recenter.h"
#include "player/fps_player.h"
#include "player/movement/footsteps.h"
#include "player/movement/fps_rigid_body_walker.h"

namespace cubeburst {
namespace {

constexpr float kHeavyLanding = 2;      // metres
constexpr float kSteepestPlatform = 70; // degrees
constexpr float kSlideDepth = 0.2f;

} // namespace

std::optional<CastHit> FPSRigidBodyWalker::ProbeGround() const {
    // The capsule keeps its height in every posture, and so does the probe.
    const float radius = capsule->Radius();
    // With a radius of 0.5 the lower sphere starts 0.53 below the centre and is 0.45 wide, so it
    // reaches 0.98 down before the sweep adds its 0.4. The narrowed radius keeps the sweep off
    // walls that the body's side touches.
    const Vec3 sweepBase = position() - kUp * (0.66f * radius + 0.2f);
    const Vec3 sweepHeight = position() + kUp * (capsule->Height() / 2 - radius);
    const float capsuleCastDist = playerHeightMod * 0.2f + 0.4f;
    return Physics::CapsuleCast(sweepBase, sweepHeight, radius * 0.9f, -kUp, capsuleCastDist,
                                clipMask, Triggers::Ignore);
}

void FPSRigidBodyWalker::UpdateGround() {
    const std::optional<CastHit> ground = ProbeGround();
    groundBelow = ground.has_value();
    // A miss leaves the old level in place, and UpdateFall relies on that to know the ground that
    // was left.
    if (ground) groundLevel = ground->point.y;
    // Ladders and deep water count as ground, so reaching either one ends a fall.
    grounded = groundBelow || climbing || swimming;
    if (climbing) {
        landfx = FootstepsComponent->dirtLand;
    } else if (ground && !inWater) {
        landfx = FootstepsComponent->LandingOn(ground->object().tag);
    }
}

void FPSRigidBodyWalker::UpdateSlope() {
    const auto groundUnder = [this](Vec3 point) {
        return Physics::Raycast(point, -kUp, rayCastHeight, clipMask, Triggers::Ignore);
    };
    rayTooSteep = false;
    const std::optional<CastHit> below = groundUnder(position());
    if (!below) return;
    FootstepsComponent->materialType = below->object().tag;
    if (inWater || Angle(below->normal, kUp) <= static_cast<float>(slopeLimit)) return;

    // A steep slope bars only the way up.
    const Vec3 heading = Normalized(moveDirection) == Vec3() ? kForward : Normalized(moveDirection);
    const std::optional<CastHit> ahead = groundUnder(position() + heading * capsule->Radius());
    // Ground at 2.3 ahead of 2.0 below bars the way, while 1.7 does not. Equal heights count as
    // up, and no ground ahead leaves the way free.
    rayTooSteep = ahead && ahead->point.y >= below->point.y;
}

void FPSRigidBodyWalker::UpdateFall() {
    const float height = position().y;
    if (!grounded) {
        // Only the first step off the ground records where the fall began.
        if (!std::exchange(falling, true)) {
            airTime = Time::Now();
            fallStartLevel = height;
            groundLeftLevel = groundLevel;
        }
        fallingDistance = fallStartLevel - height;
        return;
    }
    // A drop measured as 5.996 becomes 6 and costs 12 at the default multiplier, where truncation
    // alone would give 11. When the probe finds no ground, as may happen on a ladder, the body's
    // own height is compared instead.
    if (!std::exchange(falling, false)) return;

    // To the centimetre: a cast finds a point within a millimetre or so of the ground it touches,
    // and a drop of whole units must not fall a hair short of its damage.
    const float drop = groundBelow ? std::round((groundLeftLevel - groundLevel) * 100) / 100
                                   : fallStartLevel - height;
    fallingDistance = 0;
    // This starts the wait before the next jump, and also the short slip when a ladder is caught.
    landStartTime = Time::Now();
    if (drop > kHeavyLanding) {
        if (!inWater) Audio::PlayOneShot(landfx);
        PlayCameraClip("CameraLand");
    }
    if (drop > fallDamageThreshold && !inWater) CalculateFallingDamage(drop);
}

void FPSRigidBodyWalker::CalculateFallingDamage(float fallDistance) {
    if (fallDamageMultiplier > 0)
        player->ApplyDamage(std::trunc(fallDamageMultiplier * fallDistance));
}

void FPSRigidBodyWalker::OnContactStay(const Contact& contact) {
    const float bottom = capsule->GetBounds().min.y;
    for (const ContactPoint& touch : contact.points) {
        // Touches above the capsule's rounded lower end are walls or ceilings and say nothing
        // about footing.
        if (touch.point.y >= bottom + capsule->Radius()) continue;
        const float slope = Angle(touch.normal, kUp);
        if (!parentState && contact.otherObject.GetLayer() == Layer::MovingPlatform &&
            slope < kSteepestPlatform) {
            object().SetParent(&contact.otherObject);
            parentState = true;
        }
        // `lowpos` only sinks while contacts last. With the capsule's bottom at 3.0, a steep touch
        // counts once `lowpos` is under 2.8. Each accepted point overwrites the result, so the
        // last one decides.
        lowpos = std::min(lowpos, touch.point.y);
        capsuleTooSteep =
            slope > static_cast<float>(slopeLimit) && !inWater && lowpos < bottom - kSlideDepth;
    }
}

void FPSRigidBodyWalker::OnContactEnd(const Contact& contact) {
    if (contact.otherObject.GetLayer() == Layer::MovingPlatform) LeavePlatform();
    capsuleTooSteep = false;
    lowpos = position().y;
}

void FPSRigidBodyWalker::LeavePlatform() {
    // Does nothing unless the body is riding, so the end of a contact that never attached it
    // leaves the parent alone.
    if (!std::exchange(parentState, false)) return;
    const bool free = WorldRecenterComponent && WorldRecenterComponent->removePrefabRoot;
    object().SetParent(free ? nullptr : mainObj);
}

} // namespace cubeburst
