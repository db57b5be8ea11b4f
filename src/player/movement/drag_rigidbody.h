#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class FPSRigidBodyWalker;
class Rigidbody;
class SpringJoint;

/// Carries a loose object in front of the camera on a spring, while the move-object control is
/// held.
class DragRigidbody : public Component {
    DECLARE_COMPONENT(DragRigidbody, Component);

public:
    LayerMask layers;
    // For each kilogram, so that everything follows alike
    float spring = 60;
    float damper = 12;
    float heaviest = 40; // kilograms

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override { Drop(); }
    void Grab();
    void Drop();

    Ref<FPSRigidBodyWalker> walker;
    Ref<SpringJoint> joint;
    float distance = 0;
};

} // namespace cubeburst
