#pragma once

#include <memory>

#include "engine/scene/system.h"

namespace cubeburst {

class Mirror;

/// The system behind colliders, bodies and casts.
class PhysicsWorld final : public SingleSystem<PhysicsWorld> {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

private:
    friend class Mirror;

    void BeginFrame() override;
    void Simulate() override;
    void AfterPhysics() override;

    std::unique_ptr<Mirror> mirror;
};

} // namespace cubeburst
