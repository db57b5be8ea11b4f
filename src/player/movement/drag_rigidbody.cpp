/*
 * Holds a loose body on a spring whose far end is moved with the camera. A press grabs, holding
 * keeps the anchor in front of the view, and a release or a lost joint drops the body. The
 * walker's holdingObject is kept in step, since the walker may lower the weapon by it.
 */
#include "player/movement/drag_rigidbody.h"

#include "engine/physics/physics.h"
#include "player/input/input_control.h"
#include "player/movement/fps_rigid_body_walker.h"

namespace cubeburst {

COMPONENT(DragRigidbody) {
    FIELDS(layers, spring, damper, heaviest);
}

void DragRigidbody::OnCreate() {
    walker = Get<FPSRigidBodyWalker>();
}

void DragRigidbody::OnFrame() {
    if (!walker->mainCamTransform) return;
    if (walker->InputComponent->movePress && !joint) Grab();
    // Also reached when Grab found nothing, and in each frame with empty hands, so Drop has to
    // bear being repeated.
    if (!walker->InputComponent->moveHold || !joint || !joint->IsRunning()) return Drop();
    joint->connectedAnchor = walker->mainCamTransform->TransformPoint(kForward * distance);
}

void DragRigidbody::Grab() {
    const Transform& camera = *walker->mainCamTransform;
    const auto hit = Physics::Raycast(camera.Position(), camera.Forward(), walker->RayCastHeight(),
                                      layers, Triggers::Ignore);
    const Ref<Rigidbody> body = hit ? hit->Body() : nullptr;
    if (!body || body->isKinematic || body->mass > heaviest) return;

    joint = body->object().Add<SpringJoint>();
    // Scaled by mass for an equal pull: with the default of 60, a body of 10 kilograms gets a
    // spring of 600.
    joint->spring = spring * body->mass;
    joint->damper = damper * body->mass;
    distance = Distance(camera.Position(), body->transform().Position());
    walker->holdingObject = true;
}

void DragRigidbody::Drop() {
    if (joint) joint->DestroyComponent();
    joint = {};
    if (walker) walker->holdingObject = false;
}

} // namespace cubeburst
