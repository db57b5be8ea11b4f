#include "engine/physics/character_controller.h"

#include "engine/physics/detail/mirror.h"

namespace cubeburst {
namespace {

/// The gap that it keeps to everything, so that its casts never start inside.
constexpr float kSkin = 0.01f;
constexpr int kMostSlides = 4;

/// A trial walk of the capsule, which changes nothing in the scene.
struct Walk {
    struct Bump {
        CastHit hit;
        Vec3 direction;
    };

    Convex Capsule() const { return {shape, Pose{center, {}}.AsBullet()}; }

    void LeaveOverlaps() {
        for (const Piece* piece : space->Overlapping(Capsule(), filter)) {
            const BodyProxy* body = piece->owner->body;
            if (body && !body->isKinematic) continue; // the simulation pushes that one out
            if (const std::optional<Gap> gap = GapBetween(Capsule(), piece->convex)) {
                center += gap->normal * std::max(kSkin - gap->distance, 0.0f);
            } else if (!piece->owner->isMobile) {
                center.y += shape->getMargin();
            }
        }
    }

    /// Goes straight until something is in the way, and takes the way gone out of `motion`.
    std::optional<CastHit> Advance(Vec3& motion) {
        const Vec3 direction = Normalized(motion);
        if (direction == Vec3()) return {};
        const float length = Length(motion);
        std::optional<CastHit> hit = space->Cast(Capsule(), direction, length + kSkin, filter);
        const float gone = hit ? Clamp(hit->distance - kSkin, 0.0f, length) : length;
        center += direction * gone;
        motion -= direction * gone;
        if (hit) bumps.push_back({*hit, direction});
        return hit;
    }

    std::optional<CastHit> Rise(float height) {
        Vec3 motion = kUp * height;
        return Advance(motion);
    }

    void Slide(Vec3 motion) {
        const Vec3 wanted = motion;
        for (int slide = 0; slide < kMostSlides && Dot(motion, wanted) > 0; ++slide) {
            const std::optional<CastHit> hit = Advance(motion);
            if (!hit) return;
            const bool isGround = Angle(hit->normal, kUp) <= slopeLimit;
            motion = ProjectOnPlane(motion, isGround ? hit->normal : Normalized(Flat(hit->normal)));
        }
    }

    const Space* space;
    const btConvexShape* shape;
    Filter filter;
    float slopeLimit;
    Vec3 center;
    std::vector<Bump> bumps;
};

/// The same walk over the top of a step; nothing when it would not end on one that is low enough.
std::optional<Walk> WalkOverStep(Walk walk, Vec3 motion, float stepOffset) {
    const float level = walk.center.y;
    const float highest = walk.Capsule().GetBounds().min.y + stepOffset;
    walk.Rise(stepOffset);
    walk.Slide(motion);
    const std::optional<CastHit> ground = walk.Rise(level - walk.center.y);
    if (ground &&
        (ground->point.y > highest || ground->Body() || ground->collider.As<CharacterController>()))
        return {};
    return walk;
}

} // namespace

COMPONENT(CharacterController) {
    FIELDS(slopeLimit, stepOffset);
    READOUT(isGrounded, IsGrounded);
}

void CharacterController::Move(Vec3 motion) {
    if (!IsRunning() || !IsFinite(motion)) return;

    const Shape capsule = CapsuleAlong(1);
    const std::unique_ptr<btConvexShape> shape = MakeBulletShape(capsule);
    const Space& space = Mirror::Current().Refresh();
    const Vec3 start = Pose::Of(transform()).Apply(capsule.center);
    Walk walk{
        &space,     shape.get(), {space.layers.PartnersOf(GetLayer()), Triggers::Ignore, &object()},
        slopeLimit, start,       {}};
    walk.LeaveOverlaps();

    const Walk before = walk;
    walk.Slide(Flat(motion));
    if (grounded && !walk.bumps.empty()) {
        const std::optional<Walk> over = WalkOverStep(before, Flat(motion), stepOffset);
        if (over && Dot(Flat(over->center - walk.center), motion) > 0) walk = *over;
    }
    grounded = walk.Rise(motion.y) && motion.y < 0;
    transform().Move(walk.center - start);

    for (const Walk::Bump& bump : walk.bumps) {
        if (bump.hit.collider) collided(bump.hit, bump.direction);
    }
}

void CharacterController::SimpleMove(Vec3 speed) {
    if (Time::Delta() <= 0) return;
    // Pressing down a little keeps it on the ground over the edges of steps.
    constexpr float kGroundedFallSpeed = 2;
    fallSpeed = grounded ? kGroundedFallSpeed : fallSpeed + Physics::kGravity * Time::Delta();
    Move((Flat(speed) - kUp * fallSpeed) * Time::Delta());
}

} // namespace cubeburst
