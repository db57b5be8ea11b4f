/*
 * Owns the Mirror and drives it through the frame: bodies are shown at their latest place,
 * stepped, then shown blended between steps. The constructor first applies the layer pairs that
 * the content table switches off.
 */
#include "engine/physics/physics_world.h"

#include "engine/content/asset.h"
#include "engine/physics/detail/mirror.h"

namespace cubeburst {
namespace {

struct PhysicsTable {
    DECLARE_RECORD(PhysicsTable);

    /// For a layer, the layers that pass through it.
    std::map<Layer, LayerMask> ignore;
};

RECORD(PhysicsTable) {
    FIELDS(ignore);
}

constexpr const char* kTableName = "physics";
ASSET(PhysicsTable, kTableName);

} // namespace

Mirror& Mirror::Current() {
    return *PhysicsWorld::Current().mirror;
}

PhysicsWorld::PhysicsWorld() : mirror(std::make_unique<Mirror>()) {
    const auto table = Asset<PhysicsTable>::Load(kTableName);
    for (const auto& [layer, ignored] : table->ignore) {
        // Layers collide unless told otherwise, so only the exceptions are written.
        for (int index = 0; index < kLayerCount; ++index) {
            const auto other = static_cast<Layer>(index);
            if (ignored.Has(other)) mirror->SetLayersCollide(layer, other, false);
        }
    }
}

// Defined here because the header only declares Mirror, and deleting it needs the full type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::BeginFrame() {
    // A blend of 1 undoes the last frame's blending, so the steps start from true places.
    mirror->ShowBodies(1);
}

void PhysicsWorld::Simulate() {
    mirror->Step();
}

void PhysicsWorld::AfterPhysics() {
    mirror->ShowBodies(Time::PhysicsBlend());
}

} // namespace cubeburst
