/*
 * Switching on a collider or body gives it a proxy, and later changes to a collider only queue
 * that proxy. Refresh works the queue off: Update either rebuilds the pieces through Clear and
 * Build or keeps them, and Place writes their whereabouts to the trees and, for solid pieces
 * outside dynamic bodies, to the simulation. Step refreshes twice, so that both the simulation and
 * the trigger tests see current places. A dismantled dynamic body stays out of the simulation
 * until the next Step assembles it.
 */
#include "engine/physics/detail/mirror.h"

#include "engine/physics/character_controller.h"

namespace cubeburst {
namespace {

/// A prime. Striding by it visits a list out of order, which keeps a tree of blocks balanced.
constexpr std::size_t kScatter = 1'000'003;

bool IsDynamic(const BodyProxy* body) {
    return body && !body->isKinematic;
}

Pose PoseInBody(const ColliderProxy& proxy) {
    const Transform& own = proxy.collider.transform();
    const Transform& body = proxy.body->body.transform();
    return &own == &body ? Pose() : Pose::Of(own).Within(Pose::Of(body));
}

} // namespace

void ColliderProxy::OnMoved() {
    mirror.Queue(*this);
}

void Mirror::Add(Collider& collider) {
    collider.proxy = std::make_unique<ColliderProxy>(*this, collider, nextId++);
    colliders.push_back(collider.proxy.get());
    Queue(*collider.proxy);
}

void Mirror::Remove(Collider& collider) {
    const std::unique_ptr<ColliderProxy> proxy = std::move(collider.proxy);
    Clear(*proxy);
    std::erase(colliders, proxy.get());
    if (proxy->isQueued) std::erase(queue, proxy.get());
}

void Mirror::Add(Rigidbody& body) {
    body.proxy = std::make_unique<BodyProxy>(body);
    bodies.push_back(body.proxy.get());
    for (const Ref<Collider>& collider : body.object().GetAllInChildren<Collider>()) {
        if (collider->proxy) QueueRebuild(*collider->proxy);
    }
}

void Mirror::Remove(Rigidbody& body) {
    const std::unique_ptr<BodyProxy> proxy = std::move(body.proxy);
    // The body has already given up its proxy, so FindBody cannot return it when these colliders
    // are rebuilt. The loop runs over a copy because Clear erases each collider from the proxy's
    // own list.
    for (ColliderProxy* collider : std::vector(proxy->colliders)) {
        Clear(*collider);
        QueueRebuild(*collider);
    }
    simulation.Dismantle(*proxy);
    std::erase(bodies, proxy.get());
}

void Mirror::Queue(ColliderProxy& proxy) {
    if (!std::exchange(proxy.isQueued, true)) queue.push_back(&proxy);
}

void Mirror::QueueRebuild(ColliderProxy& proxy) {
    proxy.needsRebuild = true;
    Queue(proxy);
}

void Mirror::SetLayersCollide(Layer a, Layer b, bool collide) {
    if (space.layers.Collide(a, b) == collide) return;
    space.layers.Set(a, b, collide);
    for (ColliderProxy* proxy : colliders) {
        // Bullet gets the layer filters when a body or obstacle is added, so those already there
        // keep the old ones until they are rebuilt.
        if (proxy->layer == a || proxy->layer == b) QueueRebuild(*proxy);
    }
}

const Space& Mirror::Refresh() {
    // Nothing under Update may queue a proxy, as growing the vector would invalidate this loop.
    for (ColliderProxy* proxy : queue) {
        proxy->isQueued = false;
        Update(*proxy);
    }
    queue.clear();
    return space;
}

BodyProxy* Mirror::FindBody(const Collider& collider) {
    const Ref<Rigidbody> body = collider.Body();
    return body ? body->proxy.get() : nullptr;
}

void Mirror::Update(ColliderProxy& proxy) {
    const Collider& collider = proxy.collider;
    const Pose pose = Pose::Of(collider.transform());
    if (proxy.needsRebuild || proxy.layer != collider.GetLayer() ||
        !NearlySame(proxy.scale, collider.transform().Scale()) ||
        (std::exchange(proxy.mayHaveOtherBody, false) && proxy.body != FindBody(collider))) {
        Clear(proxy);
        Build(proxy);
    } else if (pose.position == proxy.pose.position && pose.rotation == proxy.pose.rotation) {
        return;
    } else if (IsDynamic(proxy.body) && !proxy.isTrigger) {
        const Pose inBody = PoseInBody(proxy);
        // The stored pose is replaced only when the difference counts, so slow drift adds up
        // against it until the body is dismantled and Step assembles it with the new layout.
        if (!NearlySame(inBody.position, proxy.inBody.position) ||
            !NearlySame(inBody.rotation, proxy.inBody.rotation)) {
            proxy.inBody = inBody;
            simulation.Dismantle(*proxy.body);
        }
    }
    proxy.pose = pose;
    Place(proxy);
}

void Mirror::Build(ColliderProxy& proxy) {
    const Collider& collider = proxy.collider;
    proxy.needsRebuild = false;
    proxy.body = FindBody(collider);
    proxy.layer = collider.GetLayer();
    proxy.scale = collider.transform().Scale();
    proxy.isTrigger = collider.IsTrigger();
    proxy.isMobile = proxy.body || collider.GetClass().IsA(CharacterController::StaticClass());
    if (proxy.body) {
        proxy.inBody = PoseInBody(proxy);
        proxy.body->colliders.push_back(&proxy);
        if (!proxy.isTrigger) simulation.Dismantle(*proxy.body);
    }

    const std::vector<Shape> shapes = collider.Shapes();
    // Sized once, because the tree and the obstacles keep the address of each piece.
    proxy.pieces = std::vector<Piece>(shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // With 10 shapes the stride is 3 modulo 10, which gives 0, 3, 6, 9, 2, 5, 8, 1, 4, 7. Each
        // shape is taken once unless the count is a multiple of the prime.
        const Shape& shape = shapes[i * kScatter % shapes.size()];
        Piece& piece = proxy.pieces[i];
        piece.owner = &proxy;
        piece.shape = MakeBulletShape(shape);
        piece.offset = shape.center;
    }
}

void Mirror::Clear(ColliderProxy& proxy) {
    if (BodyProxy* body = std::exchange(proxy.body, nullptr)) {
        if (!proxy.isTrigger) simulation.Dismantle(*body);
        std::erase(body->colliders, &proxy);
    }
    for (Piece& piece : proxy.pieces) {
        simulation.RemoveObstacle(piece);
        space.TreeOf(proxy).Remove(piece);
    }
    proxy.pieces.clear();
}

void Mirror::Place(ColliderProxy& proxy) {
    const bool isObstacle = !proxy.isTrigger && !IsDynamic(proxy.body);
    for (Piece& piece : proxy.pieces) {
        // Wakes what rested against the old place before the bounds are overwritten; PlaceObstacle
        // wakes the surroundings of the new one.
        if (piece.obstacle) simulation.WakeAround(piece.bounds);
        piece.convex = {piece.shape.get(), (proxy.pose * Pose{piece.offset, {}}).AsBullet()};
        piece.bounds = piece.convex.GetBounds();
        space.TreeOf(proxy).Place(piece);
        if (isObstacle) simulation.PlaceObstacle(piece);
    }
}

void Mirror::FollowKinematicSwitch(BodyProxy& body) {
    if (body.isKinematic == body.body.isKinematic) return;
    body.isKinematic = body.body.isKinematic;
    simulation.Dismantle(body);
    body.Restart();
    for (ColliderProxy* collider : body.colliders) QueueRebuild(*collider);
}

void Mirror::Step() {
    ShowBodies(1);
    Refresh();
    for (BodyProxy* body : bodies) {
        if (body->isKinematic) continue;
        if (!body->simulated) simulation.Assemble(*body);
        body->BeginStep();
    }
    simulation.Step();
    // Contacts lead back to pieces, so they are read before the second Refresh, which may rebuild
    // those.
    simulation.CollectContacts(touches);
    for (BodyProxy* body : bodies) {
        if (body->simulated) body->EndStep();
    }
    for (BodyProxy* body : bodies) simulation.CatchTunnelling(*body);
    ShowAdopted(1);

    Refresh();
    for (const ColliderProxy* collider : colliders) {
        if (collider->isTrigger) touches.AddOverlapsOf(*collider, space);
    }
    touches.Dispatch();
}

void Mirror::ShowBodies(float blend) {
    for (BodyProxy* body : bodies) {
        FollowKinematicSwitch(*body);
        // All bodies adopt outside changes before the first one is written, since writing a parent
        // also moves its children.
        if (!body->isKinematic) body->AdoptTransform();
    }
    ShowAdopted(blend);
}

void Mirror::ShowAdopted(float blend) {
    // Writing a body moves the bodies among its children too, so go on until all are in place.
    constexpr int kDeepestNesting = 8;
    bool wrote = true;
    for (int pass = 0; wrote && pass < kDeepestNesting; ++pass) {
        wrote = false;
        // With a child listed ahead of its parent, the first pass writes both and the parent
        // displaces the child, the second writes the child again, and the third writes nothing and
        // ends the loop. Show runs for each dynamic body even when wrote is already true.
        for (BodyProxy* body : bodies) wrote |= !body->isKinematic && body->Show(blend);
    }
}

} // namespace cubeburst
