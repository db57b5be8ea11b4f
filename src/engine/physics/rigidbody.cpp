/*
 * Holds what game code asks of a body until the physics step uses it, and implements the spring
 * that pulls on bodies. Each kind of force ends in AddForce or AddTorque, which turn it into an
 * impulse through ToImpulse and add it up. SpringJoint works through the same calls in each
 * physics step. While enabled, a body is registered with the current Mirror.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/detail/mirror.h"

namespace cubeburst {
namespace {

constexpr float kLeastMass = 1e-4f;
constexpr float kCalmShare = 0.2f;

/// What is not finite would spread to everything that the body touches.
Vec3 Sane(Vec3 value) {
    return IsFinite(value) ? value : Vec3();
}

// Adds the speed that the spin gives a point away from the centre: 2 radians a second about y, 3
// metres out along z, adds 6 along x.
Vec3 VelocityAt(const Rigidbody& body, Vec3 point) {
    return body.Velocity() + Cross(body.AngularVelocity(), point - body.CenterOfMass());
}

} // namespace

void Codec<Axes>::Read(Axes& data, const Value& value, const Reading&) {
    // Assigning first clears any earlier choice, so a list such as `[x, z]` leaves y false.
    data = value.IsBool() && value.AsBool() ? Axes::All() : Axes::None();
    if (value.IsBool()) return;
    for (const Value& item : value.Items()) {
        const std::string& axis = item.AsText();
        if (axis != "x" && axis != "y" && axis != "z") item.Fail("expected x, y or z");
        (axis == "x" ? data.x : axis == "y" ? data.y : data.z) = true;
    }
}

// Writes a list even for all or none; Read turns the full and the empty list back into the same
// value.
Value Codec<Axes>::Write(const Axes& data) {
    Value axes = Value::ListOf();
    if (data.x) axes.Push("x");
    if (data.y) axes.Push("y");
    if (data.z) axes.Push("z");
    return axes;
}

COMPONENT(Rigidbody) {
    FIELDS(mass, drag, angularDrag, maxAngularVelocity, useGravity, isKinematic, freezePosition,
           freezeRotation);
    PROPERTY(velocity, Velocity, SetVelocity);
    PROPERTY(angularVelocity, AngularVelocity, SetAngularVelocity);
    ORDER(Class::kEngineOrder);
}

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    Mirror::Current().Add(*this);
}

void Rigidbody::OnDisable() {
    if (proxy) Mirror::Current().Remove(*this);
    // A pooled body comes back at rest.
    velocity = angularVelocity = impulse = angularImpulse = {};
}

void Rigidbody::SetVelocity(Vec3 value) {
    if (!isKinematic) velocity = Sane(value);
}

void Rigidbody::SetAngularVelocity(Vec3 value) {
    if (!isKinematic) angularVelocity = Sane(value);
}

Vec3 Rigidbody::CenterOfMass() const {
    // Without a proxy the object's own origin stands in for the centre.
    return Pose::Of(transform()).Apply(proxy ? proxy->localCenter : Vec3());
}

void Rigidbody::MovePosition(Vec3 position) {
    if (proxy && !isKinematic && IsFinite(position)) {
        // Only noted here, for the next step to carry out.
        proxy->moveTarget = position;
    } else {
        transform().SetPosition(position);
    }
}

float Rigidbody::SafeMass() const {
    return std::max(kLeastMass, mass);
}

Vec3 Rigidbody::ToImpulse(Vec3 force, ForceMode mode) const {
    if (isKinematic) return {};
    // All modes end as impulses, later divided by the mass. A force is spread over one step, and a
    // velocity change is multiplied by the mass first: 3 for a mass of 2 is stored as 6.
    if (mode == ForceMode::Force) force *= Time::kPhysicsStep;
    if (mode == ForceMode::VelocityChange) force *= SafeMass();
    return Sane(force);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    impulse += ToImpulse(force, mode);
}

void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) {
    AddForce(transform().TransformDirection(force), mode);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    AddForce(force, mode);
    // The lever arm from the centre of mass turns an off-centre push into spin as well.
    AddTorque(Cross(position - CenterOfMass(), force), mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    angularImpulse += ToImpulse(torque, mode);
}

void Rigidbody::AddRelativeTorque(Vec3 torque, ForceMode mode) {
    AddTorque(transform().TransformDirection(torque), mode);
}

void Rigidbody::AddExplosionForce(float force, Vec3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Ref<Collider> collider = GetInChildren<Collider>();
    const Vec3 nearest = collider ? collider->GetBounds().ClosestPoint(center) : CenterOfMass();
    // Fades linearly with the distance to the nearest point of the bounds: 1 metre away with
    // radius 4 leaves 0.75 of the force.
    const float share = radius > 0 ? Clamp01(1 - Distance(center, nearest) / radius) : 1;
    const Vec3 away = Normalized(CenterOfMass() - (center - kUp * upwardsModifier));
    // A centre that coincides with the body's gives no direction, so the push goes straight up.
    AddForceAtPosition((away == Vec3() ? kUp : away) * force * share, nearest, mode);
}

COMPONENT(SpringJoint) {
    FIELDS(connectedBody, anchor, connectedAnchor, spring, damper, maxDistance);
}

void SpringJoint::OnPhysicsStep() {
    const Ref<Rigidbody> body = Get<Rigidbody>();
    // A joint whose other body was destroyed goes slack, whereas one that never had a body is tied
    // to a point in the world.
    if (!body || connectedBody.WasDestroyed()) return;

    const Vec3 from = transform().TransformPoint(anchor);
    const Vec3 to = connectedBody ? connectedBody->transform().TransformPoint(connectedAnchor)
                                  : connectedAnchor;
    const float stretch = Distance(from, to) - maxDistance;
    // It pulls but never pushes: with a slack of 2, a distance of 5 is a stretch of 3 and a
    // distance of 1 does nothing.
    if (stretch <= 0) return;

    const auto lightness = [](const Ref<Rigidbody>& end) {
        // A kinematic body or the world cannot be moved by the pull, so it adds no lightness.
        return end && !end->isKinematic ? Divide(1, end->mass) : 0;
    };
    const Vec3 direction = Normalized(to - from);
    const Vec3 parting =
        (connectedBody ? VelocityAt(*connectedBody, to) : Vec3()) - VelocityAt(*body, from);
    // Anything stiffer than this would shake a light body apart within a few steps.
    const float limit =
        Divide(kCalmShare / Time::kPhysicsStep, lightness(body) + lightness(connectedBody));
    // For pulls through the centres of mass, the caps let one step remove at most kCalmShare, a
    // fifth, of the parting speed and add speed to close at most a fifth of the stretch. The
    // damper pulls harder while the ends move apart and eases off as they approach.
    const Vec3 pull = direction * (std::min(spring, limit / Time::kPhysicsStep) * stretch +
                                   std::min(damper, limit) * Dot(parting, direction));
    body->AddForceAtPosition(pull, from);
    if (connectedBody) connectedBody->AddForceAtPosition(-pull, to);
}

} // namespace cubeburst
