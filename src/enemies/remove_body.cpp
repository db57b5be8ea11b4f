/*
 * Destroys a body once its time is up, and tells dying enemies which gun a body holds.
 */
#include "enemies/remove_body.h"

namespace cubeburst {

COMPONENT(RemoveBody) {
    FIELDS(bodyStayTime, GunPickup);
}

Ref<Object> RemoveBody::GunOf(const Ref<Object>& body) {
    const Ref<RemoveBody> remover = body ? body->Get<RemoveBody>() : nullptr;
    return remover ? remover->GunPickup : nullptr;
}

void RemoveBody::OnStart() {
    startTime = Time::Now();
}

void RemoveBody::OnPhysicsStep() {
    if (Time::Now() <= startTime + bodyStayTime) return;
    // Only a gun inside the body needs freeing, as it would be destroyed along with it.
    if (GunPickup && GunPickup->IsInside(object())) GunPickup->SetParent(nullptr);
    object().Destroy();
}

} // namespace cubeburst
