#include "engine/physics/detail/simulation.h"

namespace cubeburst {
namespace {

constexpr int kSolverIterations = 8;
/// Slower impacts do not bounce, so that bouncy things come to rest.
constexpr float kBounceSpeed = 1;
/// The share of a body's thickness that is swept. The rest sinks in and makes the contact.
constexpr float kSweptShare = 0.8f;
constexpr float kWakeReach = 0.05f;
/// Touching pairs kept in Bullet's pools, which are filled in whole as the world is made. Its own
/// 4096 of each held 4.4 MB for the whole run, where the biggest fights touch fewer than 400
/// pairs; past the pools, Bullet allocates each pair by itself.
constexpr int kPooledPairs = 512;

int AsFilter(LayerMask mask) {
    return static_cast<int>(mask.Bits());
}

/// Pairs by layer, and never one obstacle with another.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const auto isObstacle = [](const btBroadphaseProxy* proxy) {
            return static_cast<const btCollisionObject*>(proxy->m_clientObject)->isStaticObject();
        };
        return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
               !(isObstacle(a) && isObstacle(b));
    }
};

const BodyProxy* BodyOf(const btCollisionObject& object) {
    return btRigidBody::upcast(&object) ? static_cast<const BodyProxy*>(object.getUserPointer())
                                        : nullptr;
}

const Piece& PieceOf(const btCollisionObject& object, int childIndex) {
    const BodyProxy* body = BodyOf(object);
    if (!body) return *static_cast<const Piece*>(object.getUserPointer());
    return *body->pieces[Clamp(childIndex, 0, static_cast<int>(body->pieces.size()) - 1)];
}

/// Whether another fixed box lies against that face of `box`, beside the point nearest to `near`.
bool IsFaceCovered(const Space& space, const Piece& box, Vec3 near, int axis, float side,
                   Layer visitor) {
    constexpr float kProbe = 0.004f;
    Vec3 probe = Bounds{box.bounds.min + kProbe, box.bounds.max - kProbe}.ClosestPoint(near);
    probe[axis] = (side > 0 ? box.bounds.max : box.bounds.min)[axis] + side * kProbe;
    const Filter solid{space.layers.PartnersOf(visitor)};
    bool covered = false;
    space.fixed.ForEachIn({probe, probe}, [&](const Piece& piece) {
        covered = covered || (solid.Accepts(*piece.owner) && Overlap(PointAt(probe), piece.convex));
    });
    return covered;
}

/// Blocks meet in seams, whose hidden faces and edges would trip whatever slides across. This takes
/// their share out of a contact's normal, and is false when the contact is of their making alone.
bool SmoothSeam(const Space& space, const Piece& box, const Piece& visitor, Vec3 point,
                Vec3& normal) {
    constexpr float kLean = 0.05f;
    constexpr float kLeastShare = 0.99f;
    if (normal.y > 0.99999f || box.owner->isMobile ||
        box.shape->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return true;
    const btMatrix3x3& axes = box.convex.place.getBasis();
    if (std::abs(axes[0][axes[0].closestAxis()]) < 0.9999f || std::abs(axes[1][1]) < 0.9999f)
        return true;

    // Looking a little towards the visitor tells the foot of a wall from a seam in the floor.
    const Vec3 near = MoveTowards(point, visitor.convex.Center(), kLean);
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(normal[axis]) > 1e-3f &&
            IsFaceCovered(space, box, near, axis, Sign(normal[axis]), visitor.owner->layer))
            normal[axis] = 0;
    }
    if (Length(normal) < kLeastShare) return false;
    normal = Normalized(normal);
    return true;
}

} // namespace

/// Applies our own rules to the contacts between finding and solving them.
class Simulation::Dynamics final : public btDiscreteDynamicsWorld {
public:
    explicit Dynamics(Simulation& owner)
        : btDiscreteDynamicsWorld(&owner.dispatcher, &owner.broadphase, &owner.solver,
                                  &owner.configuration),
          space(owner.space) {
        setForceUpdateAllAabbs(false);
        getSolverInfo().m_numIterations = kSolverIterations;
        getSolverInfo().m_restitutionVelocityThreshold = kBounceSpeed;
        // Overlaps are undone without giving speed, or a walking enemy would kick cubes away.
        getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
        getPairCache()->setOverlapFilterCallback(&pairFilter);
    }

    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        for (int i = 0; i < getDispatcher()->getNumManifolds(); ++i) {
            btPersistentManifold& manifold = *getDispatcher()->getManifoldByIndexInternal(i);
            if (!manifold.getBody0()->isActive() && !manifold.getBody1()->isActive()) continue;
            for (int point = manifold.getNumContacts() - 1; point >= 0; --point) {
                if (!Review(manifold, manifold.getContactPoint(point)))
                    manifold.removeContactPoint(point);
            }
        }
    }

    /// There is nothing to save, and Bullet would look at every block of the terrain.
    void saveKinematicState(btScalar) override {}

private:
    /// False for a contact that must not be.
    bool Review(const btPersistentManifold& manifold, btManifoldPoint& point) const {
        const Piece& a = PieceOf(*manifold.getBody0(), point.m_index0);
        const Piece& b = PieceOf(*manifold.getBody1(), point.m_index1);
        if (!space.layers.Collide(a.owner->layer, b.owner->layer)) return false;

        const Collider& first = a.owner->collider;
        const Collider& second = b.owner->collider;
        point.m_combinedFriction = std::sqrt(std::max(first.friction * second.friction, 0.0f));
        point.m_combinedRestitution = Clamp01(std::max(first.bounciness, second.bounciness));

        const bool boxIsFirst = a.obstacle != nullptr;
        const float side = boxIsFirst ? -1 : 1;
        Vec3 normal = FromBullet(point.m_normalWorldOnB) * side;
        const Vec3 onBox =
            FromBullet(boxIsFirst ? point.m_positionWorldOnA : point.m_positionWorldOnB);
        if (!SmoothSeam(space, boxIsFirst ? a : b, boxIsFirst ? b : a, onBox, normal)) return false;
        point.m_normalWorldOnB = ToBullet(normal * side);
        return true;
    }

    const Space& space;
    PairFilter pairFilter;
};

btDefaultCollisionConstructionInfo Simulation::PoolSizes() {
    btDefaultCollisionConstructionInfo sizes;
    sizes.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
    sizes.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
    return sizes;
}

Simulation::Simulation(const Space& space)
    : space(space), dynamics(std::make_unique<Dynamics>(*this)) {}

Simulation::~Simulation() = default;

void Simulation::PlaceObstacle(Piece& piece) {
    if (piece.obstacle) {
        piece.obstacle->setWorldTransform(piece.convex.place);
        dynamics->updateSingleAabb(piece.obstacle.get());
    } else {
        piece.obstacle = std::make_unique<btCollisionObject>();
        piece.obstacle->setCollisionShape(piece.shape.get());
        piece.obstacle->setWorldTransform(piece.convex.place);
        piece.obstacle->setUserPointer(&piece);
        piece.obstacle->setActivationState(ISLAND_SLEEPING);
        const Layer layer = piece.owner->layer;
        dynamics->addCollisionObject(piece.obstacle.get(), AsFilter({layer}),
                                     AsFilter(space.layers.PartnersOf(layer)));
    }
    WakeAround(piece.bounds);
}

void Simulation::RemoveObstacle(Piece& piece) {
    if (!piece.obstacle) return;
    dynamics->removeCollisionObject(piece.obstacle.get());
    piece.obstacle.reset();
    WakeAround(piece.bounds);
}

void Simulation::Assemble(BodyProxy& body) {
    body.Assemble();
    LayerMask layers;
    int partners = 0;
    for (const Piece* piece : body.pieces) {
        layers = layers.With(piece->owner->layer);
        partners |= AsFilter(space.layers.PartnersOf(piece->owner->layer));
    }
    body.simulated->setWorldTransform(Pose{body.CenterOfMass(), body.current.rotation}.AsBullet());
    dynamics->addRigidBody(body.simulated.get(), AsFilter(layers), partners);
}

void Simulation::Dismantle(BodyProxy& body) {
    if (!body.simulated) return;
    dynamics->removeRigidBody(body.simulated.get());
    body.simulated.reset();
    body.compound.reset();
    for (const Piece* piece : std::exchange(body.pieces, {})) WakeAround(piece->bounds);
}

void Simulation::WakeAround(const Bounds& area) const {
    const Bounds reach{area.min - kWakeReach, area.max + kWakeReach};
    space.mobile.ForEachIn(reach, [&](const Piece& piece) {
        const BodyProxy* body = piece.owner->body;
        if (body && body->simulated && reach.Intersects(piece.bounds)) body->simulated->activate();
    });
}

void Simulation::Step() {
    dynamics->stepSimulation(Time::kPhysicsStep, 0);
}

void Simulation::CatchTunnelling(BodyProxy& body) const {
    if (!body.IsFlying()) return;
    const Vec3 end = body.CenterOfMass();
    const Vec3 travel = body.body.Velocity() * Time::kPhysicsStep;
    const float distance = Length(travel);

    // Bodies that are flying themselves are no longer where the space has them.
    const Filter filter{.mask = space.layers.PartnersOf(body.pieces[0]->owner->layer),
                        .except = &body.body.object(),
                        .skipsFlying = true};
    const btSphereShape ball(body.thickness * kSweptShare);
    const Vec3 direction = travel / distance;
    if (const auto hit =
            space.Cast({&ball, Pose{end - travel, {}}.AsBullet()}, direction, distance, filter)) {
        body.MoveTo(body.current.position - direction * (distance - hit->distance));
    }
}

void Simulation::CollectContacts(Touches& touches) const {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        for (int index = 0; index < manifold.getNumContacts(); ++index) {
            const btManifoldPoint& point = manifold.getContactPoint(index);
            const ColliderProxy& a = *PieceOf(*manifold.getBody0(), point.m_index0).owner;
            const ColliderProxy& b = *PieceOf(*manifold.getBody1(), point.m_index1).owner;
            // The points of one manifold all lie between the same two pieces.
            if (index == 0 && !Touches::HasContactListener(a, b)) break;
            touches.AddContact(
                a, b, {FromBullet(point.m_positionWorldOnB), FromBullet(point.m_normalWorldOnB)});
        }
    }
}

} // namespace cubeburst
