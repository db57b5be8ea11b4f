/*
 * Turns joystick and key input into the body's speed over the ground, glancing off tall obstacles.
 * Each frame BounceEffect casts two boxes along the walker's collision direction and keeps the
 * normal of what the lower one hits. The physics step then picks a direction (input, reflection or
 * dash), scales it by `speed` and passes it through VectorClamp, which leaves vertical speed to
 * the walker.
 */
#include "player/movement/movement.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "frame/locator.h"
#include "player/fps_player.h"
#include "player/input/frame_order.h"
#include "player/input/ui_input_manager.h"
#include "player/movement/fps_rigid_body_walker.h"

namespace cubeburst {
namespace {

constexpr float kDeadZone = 0.05f;

const ResetWithEngine reset([] { Movement::Axis::horizontal = Movement::Axis::vertical = 1; });

} // namespace

COMPONENT(BounceEffect) {
    FIELDS(offset, distance, layerMask, isBouncing);
}

void BounceEffect::OnCreate() {
    Locator::Add(*this);
    physics = GetInParents<FPSRigidBodyWalker>();
}

void BounceEffect::OnFrame() {
    direction = physics->forwardCollision.direction;
    // With no direction there is nothing to cast along. The normal keeps its last value after a
    // miss, so it means something only while `isBouncing` is true.
    isBouncing = direction != Vec3() && BoxCast() && StairBoxCast();
}

bool BounceEffect::BoxCast() {
    const CapsuleCollider& capsule = *physics->capsule;
    const Vec3 boxCastSize{capsule.Radius(), capsule.Height() / 2 - offset, capsule.Radius()};
    const auto boxHit = Physics::BoxCast(transform().Position() + kUp * offset, boxCastSize,
                                         direction, distance, layerMask, Triggers::Ignore);
    if (boxHit) normal = boxHit->normal;
    return boxHit.has_value();
}

bool BounceEffect::StairBoxCast() const {
    const CapsuleCollider& capsule = *physics->capsule;
    // This box runs from the body's centre to one whole height above it, so an obstacle that ends
    // below the centre is not found.
    const Vec3 stairboxCastSize{capsule.Radius(), capsule.Height() / 2, capsule.Radius()};
    return Physics::BoxCast(transform().Position() + kUp * stairboxCastSize.y, stairboxCastSize,
                            direction, 2 * distance, layerMask, Triggers::Ignore)
        .has_value();
}

float Movement::Axis::Horizontal() {
    return Input::VirtualValue("Horizontal") + Input::Axis("Horizontal") * horizontal;
}

float Movement::Axis::Vertical() {
    return Input::VirtualValue("Vertical") + Input::Axis("Vertical") * vertical;
}

Vec3 Movement::Axis::Both() {
    return ClampLength(Vec3(Horizontal(), 0, Vertical()), 1);
}

COMPONENT(Movement) {
    FIELDS(_rigidbody, speed, dashing);
    ORDER(PlayerOrder::kMovement);
}

void Movement::OnStart() {
    Locator::Fetch(physics);
    Locator::Fetch(bounce);
}

Vec3 Movement::velocity() const {
    return _rigidbody->Velocity();
}

void Movement::SetVelocity(Vec3 value) {
    _rigidbody->SetVelocity(value);
}

void Movement::InputControls() {
    const Ref<UIInputManager>& inputManager = UIInputManager::instance;
    if (!inputManager) return;
    const float horizontal = Input::VirtualValue("Horizontal");
    const float vertical = Input::VirtualValue("Vertical");
    inputManager->getForward = vertical > kDeadZone;
    inputManager->getBack = vertical < -kDeadZone;
    inputManager->getRight = horizontal > kDeadZone;
    inputManager->getLeft = horizontal < -kDeadZone;
}

void Movement::OnPhysicsStep() {
    if (physics->player->hitPoints <= 0 || physics->player->restarting) return;
    Vec3 direction = TransformDirection(Axis::Both());
    if (bounce && bounce->IsBouncing()) {
        // In the air an obstacle stops the drive altogether, and a bounce takes precedence over a
        // dash.
        if (!physics->grounded) return;
        direction = Flat(glm::reflect(direction, bounce->Normal()));
    } else if (dashing) {
        direction = transform().Forward();
    }
    SetVelocity(VectorClamp(velocity(), direction * speed));
}

Vec3 Movement::VectorClamp(Vec3 current, Vec3 target) {
    // With a limit of 4, a body moving at 3 with the target straight ahead sums to 7 and is cut to
    // 4, while one at 5 is returned untouched. A zero target also returns the current velocity, so
    // letting go of the stick does not brake here.
    const float limit = Length(target);
    if (Length(Flat(current)) >= limit) return current;
    return ClampLength(Flat(current) + target, limit) + kUp * current.y;
}

} // namespace cubeburst
