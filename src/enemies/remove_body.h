#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Clears a body away after a while and leaves its gun behind. Dying enemies also look at their
/// body's template to learn what they drop.
class RemoveBody : public Component {
    DECLARE_COMPONENT(RemoveBody, Component);

public:
    float bodyStayTime = 15; // seconds
    Ref<Object> GunPickup;

    /// The pick-up that such a body carries; empty when there is none, or no body.
    static Ref<Object> GunOf(const Ref<Object>& body);

private:
    void OnStart() override;
    void OnPhysicsStep() override;

    float startTime = 0;
};

} // namespace cubeburst
