#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class BoxCollider;

/// A volume in which the player climbs.
class Ladder : public Component {
    DECLARE_COMPONENT(Ladder, Component);

public:
    bool playClimbingAudio = true;

private:
    void OnTriggerStay(Collider& other) override;
    void OnTriggerEnd(Collider& other) override;
};

/// A volume that pulls the player up over a ledge, and then switches itself off.
class EdgeClimbTrigger : public Component {
    DECLARE_COMPONENT(EdgeClimbTrigger, Component);

public:
    float upwardPullForce = 0.3f; // metres a second

private:
    void OnTriggerStay(Collider& other) override;
    void OnTriggerEnd(Collider& other) override;
};

/// A volume that makes a ledge ready for the next climb.
class EdgeClimbTriggerActivate : public Component {
    DECLARE_COMPONENT(EdgeClimbTriggerActivate, Component);

public:
    Ref<BoxCollider> triggerToActivate;

private:
    void OnTriggerBegin(Collider&) override;
};

} // namespace cubeburst
