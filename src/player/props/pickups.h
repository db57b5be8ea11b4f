#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class AmmoPickupC17 : public Component {
    DECLARE_COMPONENT(AmmoPickupC17, Component);

public:
    int ammoToAdd = 1;
};

class HealthPickup : public Component {
    DECLARE_COMPONENT(HealthPickup, Component);

public:
    float healthToAdd = 25;
};

} // namespace cubeburst
