/*
 * Casts two lines in the direction of the joystick, a level one for a wall and a downward one for
 * a step. Set must come first, because the probes use the body and capsule without checking them.
 * Probe then stores the direction and both answers for the walker to read in its physics steps.
 * StepTop can be asked again later, and combines that stored direction with the body's current
 * position.
 */
#include "player/movement/forward_collision.h"

#include "engine/physics/physics.h"
#include "frame/ui/hud/ui_game_play.h"
#include "frame/ui/ui_manager.h"
#include "player/input/joystick.h"

namespace cubeburst {
namespace {

/// A thumb at rest still trembles a little.
constexpr float kDeadZone = 0.05f;

} // namespace

RECORD(ForwardCollision) {
    FIELDS(wallHeight, wallDistance, stepHeight, stepDistance, stepOffset, layerMask, wall, step);
}

void ForwardCollision::Set(Transform& body, CapsuleCollider& bodyCapsule) {
    transform = &body;
    capsule = &bodyCapsule;
    capsuleStartHeight = capsule->Height();
    SetJoystick();
}

// Leaves the joystick as it was when the interface is not up yet. Probe tries again in each frame
// until there is one, and until then Axis is zero and nothing is detected.
void ForwardCollision::SetJoystick() {
    const Ref<UIManager>& ui = UIManager::instance;
    if (ui && ui->gameplay) joystick = ui->gameplay->joystick();
}

Vec3 ForwardCollision::Axis() const {
    return joystick ? joystick->Axis() : Vec3();
}

// The present height as a share of the one that Set found: a capsule shrunk from 2 to 1 gives 0.5,
// which halves the reach of the step probe.
float ForwardCollision::capsuleHeightNormalize() const {
    return Divide(capsule->Height(), capsuleStartHeight, 1);
}

void ForwardCollision::Probe() {
    if (!joystick) SetJoystick();
    // A gentle push must reach as far as a firm one, or it would never get past the body.
    const bool pushed = Length(Axis()) > kDeadZone;
    direction = pushed ? transform->TransformDirection(Normalized(Axis())) : Vec3();
    wall = pushed && WallDetection();
    step = pushed && StepDetection();
}

// With the defaults the line runs 1 above the body's middle, so a low obstacle such as a stair
// does not count as a wall.
bool ForwardCollision::WallDetection() const {
    const Vec3 wallLineStart = transform->Position() + kUp * wallHeight;
    const Vec3 wallLineEnd = wallLineStart + direction * wallDistance;
    return Physics::Linecast(wallLineStart, wallLineEnd, layerMask, Triggers::Ignore).has_value();
}

std::optional<float> ForwardCollision::StepTop() const {
    const Vec3 stepLineStart = transform->Position() + direction * stepDistance;
    // With the defaults at full height the line ends 0.95 below the middle. For a body 2 high the
    // floor is 1 below, so flat ground is not hit, but anything that rises more than 0.05 from it
    // is.
    const Vec3 stepLineEnd =
        stepLineStart - kUp * (stepHeight - stepOffset) * capsuleHeightNormalize();
    const auto hit = Physics::Linecast(stepLineStart, stepLineEnd, layerMask, Triggers::Ignore);
    return hit ? std::optional(hit->point.y) : std::nullopt;
}

} // namespace cubeburst
