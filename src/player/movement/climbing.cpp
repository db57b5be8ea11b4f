#include "player/movement/climbing.h"

#include "engine/physics/rigidbody.h"
#include "player/movement/fps_rigid_body_walker.h"

namespace cubeburst {
namespace {

/// Keeps a press that was meant for the last rung from becoming a jump.
constexpr float kJumpBarAfterLadder = 0.25f; // seconds

Ref<FPSRigidBodyWalker> Climber(const Collider& other) {
    return other.HasTag(Tag::Player) ? other.Get<FPSRigidBodyWalker>() : nullptr;
}

} // namespace

COMPONENT(Ladder) {
    FIELDS(playClimbingAudio);
}

void Ladder::OnTriggerStay(Collider& other) {
    const auto walker = Climber(other);
    if (!walker) return;
    walker->climbing = true;
    walker->noClimbingSfx = !playClimbingAudio;
}

void Ladder::OnTriggerEnd(Collider& other) {
    const auto walker = Climber(other);
    if (!walker) return;
    walker->climbing = walker->noClimbingSfx = walker->jumpBtn = false;
    walker->landStartTime = Time::Now() + kJumpBarAfterLadder;
}

COMPONENT(EdgeClimbTrigger) {
    FIELDS(upwardPullForce);
}

void EdgeClimbTrigger::OnTriggerStay(Collider& other) {
    const auto walker = Climber(other);
    if (!walker) return;
    walker->rigidbody->AddForce(kUp * upwardPullForce, ForceMode::VelocityChange);
    walker->climbing = walker->noClimbingSfx = walker->grounded = true;
    walker->inputY = 1;
    // Hanging from the ledge ends the jump, or the pull would add up to a catapult.
    walker->jumping = walker->jumpBtn = false;
}

void EdgeClimbTrigger::OnTriggerEnd(Collider& other) {
    const auto walker = Climber(other);
    if (!walker) return;
    walker->climbing = walker->noClimbingSfx = false;
    Get<BoxCollider>()->SetEnabled(false);
}

COMPONENT(EdgeClimbTriggerActivate) {
    FIELDS(triggerToActivate);
}

void EdgeClimbTriggerActivate::OnTriggerBegin(Collider&) {
    if (triggerToActivate) triggerToActivate->SetEnabled(true);
}

} // namespace cubeburst
