#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Turns the sleeve of a hand in view towards its shoulder after the clips have posed the hand, so
/// that however a swing or a reload turns the hand, the arm runs out of the view where a body
/// would have it, never across it.
class ArmReach : public Component {
    DECLARE_COMPONENT(ArmReach, Component);

public:
    /// Where the arm meets the body, from the eye: in the space of the weapon, whose origin is
    /// the eye.
    Vec3 shoulder{0.3f, -0.75f, -0.1f};

private:
    void OnStart() override;
    void OnAfterFrame() override;

    Ref<Transform> sleeve, eye;
};

} // namespace cubeburst
