#pragma once

#include "engine/prelude.h"
#include "player/weapons/weapon_ids.h"

namespace cubeburst {

/// The ammunition that the weapons of a category share.
class AmmoManager : public Component {
    DECLARE_COMPONENT(AmmoManager, Component);

public:
    inline static Ref<AmmoManager> instance;

    bool isMeele(WeaponID id) const { return id <= WeaponID::Sword; }
};

} // namespace cubeburst
