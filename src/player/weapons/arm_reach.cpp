/*
 * After each frame, turns the descendant named "Sleeve" towards the shoulder point, and does
 * nothing if that or a parent weapon was not found at the start.
 */
#include "player/weapons/arm_reach.h"

#include "player/weapons/weapon.h"

namespace cubeburst {

COMPONENT(ArmReach) {
    FIELDS(shoulder);
}

void ArmReach::OnStart() {
    if (const Ref<Object> joint = object().FindDescendant("Sleeve")) sleeve = &joint->transform();
    if (const Ref<Weapon> weapon = object().GetInParents<Weapon>()) eye = &weapon->transform();
}

void ArmReach::OnAfterFrame() {
    if (!sleeve || !eye) return;
    const Vec3 along = eye->TransformPoint(shoulder) - sleeve->Position();
    // So short a vector gives no reliable direction, so the sleeve keeps its pose.
    if (Length(along) < 0.01f) return;
    // The sleeve runs back along its -z from the wrist.
    sleeve->SetRotation(LookRotation(-along, transform().Up()));
}

} // namespace cubeburst
