/*
 * Couples a Rigidbody component to the Bullet body that simulates it. Assemble builds that body
 * from the solid pieces and has to run before the first step. BeginStep then carries settings and
 * velocities into Bullet, and EndStep brings the results back. `previous` and `current` are the
 * poses around the last step, and Show writes a blend of them to the transform, remembered as
 * `shown`. AdoptTransform compares against `shown` to find moves made by others, and `wasPlaced`
 * makes the next ApplySettings move the Bullet body there.
 */
#include "engine/physics/detail/proxies.h"
#include "engine/physics/physics.h"

namespace cubeburst {
namespace {

// Slower than this for two seconds, a body sleeps until something disturbs it.
constexpr float kSleepSpeed = 0.08f;
constexpr float kSleepSpin = 0.25f;

// 1 for a free axis and 0 for a frozen one, to multiply with.
Vec3 Freedom(Axes frozen) {
    return Vec3(!frozen.x, !frozen.y, !frozen.z);
}

// The share of speed that is left after one step. With a step of 0.02 s, a drag of 5 leaves 0.9;
// the clamp makes a huge drag stop the body instead of turning it round.
float Damping(float drag) {
    return Clamp01(1 - drag * Time::kPhysicsStep);
}

Bounds LocalBounds(const btCollisionShape& shape) {
    btVector3 min;
    btVector3 max;
    shape.getAabb(btTransform::getIdentity(), min, max);
    return {FromBullet(min), FromBullet(max)};
}

Pose PlaceInBody(const Piece& piece) {
    return piece.owner->inBody * Pose{piece.offset, {}};
}

// Bullet takes a body's origin as its center of mass, so the pieces are placed relative to
// `center`: those at x 0 and 2 go to -1 and 1. The compound only borrows the pieces' shapes, which
// must outlive it.
std::unique_ptr<btCollisionShape> MakeCompound(const std::vector<const Piece*>& pieces,
                                               Vec3 center) {
    if (pieces.empty()) return std::make_unique<btEmptyShape>();
    auto compound = std::make_unique<btCompoundShape>(false);
    for (const Piece* piece : pieces) {
        compound->addChildShape(PlaceInBody(*piece).Within({center, {}}).AsBullet(),
                                piece->shape.get());
    }
    return compound;
}

} // namespace

BodyProxy::BodyProxy(Rigidbody& body) : body(body), isKinematic(body.isKinematic) {
    Restart();
}

void BodyProxy::Restart() {
    previous = current = shown = Pose::Of(body.transform());
    NoteTransform();
    if (isKinematic) body.velocity = body.angularVelocity = body.impulse = body.angularImpulse = {};
}

void BodyProxy::NoteTransform() {
    shownLocalPosition = body.transform().LocalPosition();
    shownVersion = body.transform().Version();
}

void BodyProxy::Assemble() {
    pieces.clear();
    localCenter = {};
    for (const ColliderProxy* collider : colliders) {
        if (collider->isTrigger) continue;
        for (const Piece& piece : collider->pieces) pieces.push_back(&piece);
    }
    // A plain average in which large and small pieces count the same. With no pieces the loop
    // never divides by zero.
    for (const Piece* piece : pieces)
        localCenter += PlaceInBody(*piece).position / static_cast<float>(pieces.size());

    // A single piece that is not turned needs no compound, as its shape already sits at the center
    // of mass. A turned one does, because a bare shape can't hold the rotation.
    const bool isSimple =
        pieces.size() == 1 && NearlySame(pieces[0]->owner->inBody.rotation, Quat());
    compound = isSimple ? nullptr : MakeCompound(pieces, localCenter);
    btCollisionShape* shape = isSimple ? pieces[0]->shape.get() : compound.get();

    btVector3 inertia(1, 1, 1);
    thickness = 0;
    if (!pieces.empty()) {
        // Taken for a mass of 1; inertia grows in step with mass, so ApplySettings only has to
        // multiply.
        shape->calculateLocalInertia(1, inertia);
        const Vec3 extents = LocalBounds(*shape).Extents();
        thickness = std::min({extents.x, extents.y, extents.z});
    }
    unitInertia = FromBullet(inertia);

    simulated = std::make_unique<btRigidBody>(1, nullptr, shape, inertia);
    simulated->setUserPointer(this);
    // Without this flag, adding the body to a world would replace the gravity that ApplySettings
    // sets.
    simulated->setFlags(BT_DISABLE_WORLD_GRAVITY);
    simulated->setSleepingThresholds(kSleepSpeed, kSleepSpin);
    wasPlaced = true;
}

void BodyProxy::ApplySettings() {
    const float mass = body.SafeMass();
    const btVector3 gravity(0, body.useGravity ? -Physics::kGravity : 0, 0);
    const btVector3 linear = ToBullet(Freedom(body.freezePosition));
    const btVector3 angular = ToBullet(Freedom(body.freezeRotation));
    // Returns early when nothing differs, since the activate() below would otherwise keep the body
    // from ever sleeping.
    if (!wasPlaced && simulated->getInvMass() == 1 / mass && simulated->getGravity() == gravity &&
        simulated->getLinearFactor() == linear && simulated->getAngularFactor() == angular)
        return;

    simulated->setMassProps(mass, ToBullet(unitInertia * mass));
    simulated->setGravity(gravity);
    simulated->setLinearFactor(linear);
    simulated->setAngularFactor(angular);
    // Bullet wants the center of mass here, not the object's position. The call also renews the
    // world inertia that BeginStep uses for the angular impulse.
    simulated->setCenterOfMassTransform(Pose{CenterOfMass(), current.rotation}.AsBullet());
    simulated->activate();
    wasPlaced = false;
}

// `previous` is taken before the move target is applied, so Show blends towards the target instead
// of jumping. Impulses are used up here: 10 on a mass of 2 adds 5 to the velocity once.
void BodyProxy::BeginStep() {
    previous = current;
    if (const auto target = std::exchange(moveTarget, {})) MoveTo(*target);
    ApplySettings();
    const Vec3 velocity = body.velocity + std::exchange(body.impulse, {}) / body.SafeMass();
    const Vec3 spin =
        body.angularVelocity + FromBullet(simulated->getInvInertiaTensorWorld() *
                                          ToBullet(std::exchange(body.angularImpulse, {})));
    // EndStep copied Bullet's velocities to the body, so a difference means that something else
    // changed them or an impulse came in. Only then is a sleeping body woken, and the check has to
    // come before the new values are set.
    if (velocity != FromBullet(simulated->getLinearVelocity()) ||
        spin != FromBullet(simulated->getAngularVelocity()))
        simulated->activate();

    simulated->setLinearVelocity(
        ToBullet(velocity * Freedom(body.freezePosition) * Damping(body.drag)));
    simulated->setAngularVelocity(
        ToBullet(ClampLength(spin * Freedom(body.freezeRotation), body.maxAngularVelocity) *
                 Damping(body.angularDrag)));
}

void BodyProxy::EndStep() {
    body.velocity = FromBullet(simulated->getLinearVelocity());
    body.angularVelocity = FromBullet(simulated->getAngularVelocity());
    // A sleeping body keeps its exact pose.
    if (!simulated->isActive()) return;

    const Pose center = Pose::Of(simulated->getWorldTransform());
    // With all axes frozen, the old rotation stays free of rounding from Bullet's matrix.
    if (body.freezeRotation != Axes::All()) current.rotation = center.rotation;
    // Goes back from the center of mass to the object: with a local center of (0, 1, 0), no
    // rotation and a center at y 3, the object is at y 2.
    current.position = center.position - current.rotation * localCenter;
}

void BodyProxy::AdoptTransform() {
    const Transform& transform = body.transform();
    if (transform.Version() == shownVersion) return;
    const Pose found = Pose::Of(transform);
    if (!NearlySame(found.position, shown.position)) {
        // A body that its parent carries along keeps its own movement.
        const bool wasCarried = transform.LocalPosition() == shownLocalPosition;
        const Vec3 shift = found.position - shown.position;
        // A carried body shifts both poses, so 4 and 5 become 5 and 6 when the parent moves by 1,
        // and the blend goes on. Otherwise both land on the new place and nothing is blended.
        previous.position = wasCarried ? previous.position + shift : found.position;
        current.position = wasCarried ? current.position + shift : found.position;
        shown.position = found.position;
        wasPlaced = true;
    }
    if (!NearlySame(found.rotation, shown.rotation)) {
        previous.rotation = current.rotation = shown.rotation = found.rotation;
        wasPlaced = true;
    }
    NoteTransform();
}

// At blend 0.25, positions 1 and 2 show as 1.25. Returns whether the transform was written.
bool BodyProxy::Show(float blend) {
    Pose pose = current;
    if (blend < 1) {
        pose.position = Lerp(previous.position, current.position, blend);
        // Equal rotations are not blended, since rounding could make the exact comparison below
        // see a change.
        if (previous.rotation != current.rotation)
            pose.rotation = Lerp(previous.rotation, current.rotation, blend);
    }
    Transform& transform = body.transform();
    if (pose.position == shown.position && pose.rotation == shown.rotation &&
        transform.Version() == shownVersion)
        return false;

    transform.SetPositionAndRotation(pose.position, pose.rotation);
    shown = pose;
    NoteTransform();
    return true;
}

void BodyProxy::MoveTo(Vec3 position) {
    current.position = position;
    wasPlaced = true;
}

} // namespace cubeburst
