#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// The marks and sparks that shots leave.
class WeaponEffects : public Component {
    DECLARE_COMPONENT(WeaponEffects, Component);
};

} // namespace cubeburst
