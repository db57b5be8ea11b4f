#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class FPSPlayer;

/// Heals the player bit by bit while they stand in it.
class HealZone : public Component {
    DECLARE_COMPONENT(HealZone, Component);

public:
    float heal = 1;
    float delay = 0.175f; // seconds between two heals
    bool hasALimit = true;
    /// How far above the hit points at the first entry it heals.
    float limit = 50;
    bool removeAfterUse = true;

private:
    void OnTriggerStay(Collider& other) override;
    void KeepToLimit();

    Ref<FPSPlayer> player;
    float healTime = 0;
    float hitPointsAtStart = 0;
    bool hasEntered = false;
    bool limitReached = false;
};

} // namespace cubeburst
