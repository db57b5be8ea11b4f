#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Drawable;

/// Pays for an enemy that stood at `feet`, in the colours of its body. Nothing without a body.
void BurstIntoCubes(Vec3 feet, const Ref<Drawable>& body);

/// Makes a walking bomb pay its cubes when it is destroyed before it could blow itself up.
class BombBounty : public Component {
    DECLARE_COMPONENT(BombBounty, Component);

public:
    /// Pays once, and sets the bomb off.
    void Die();

private:
    Ref<Drawable> body;
    bool paid = false;
};

} // namespace cubeburst
