#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class CubePickupManager;
class Drawable;
class FPSPlayer;
class Rigidbody;

/// One cube of a burst. It flies to a player who comes near, and is idle while switched off.
class CubePickup : public Component {
    DECLARE_COMPONENT(CubePickup, Component);

public:
    Ref<CubePickupManager> manager;

    void ActivateCube(Vec3 position, Color color);
    void OnCollect();

private:
    void OnFrame() override;
    void GetDependencies();
    void Throw();

    float grabDistance = 2.5f;
    float pickUpDistance = 1;
    float flySpeed = 40;
    float forwardSpeed = 4; // at the burst, the way the player faces
    int m_UpForce = 100;
    int m_OutwardForce = 1000;

    float lifetime = 5;
    float curTimer = 0; // the game time at which it vanishes
    Ref<Drawable> renderer;
    Ref<Rigidbody> rigidbody;
    Ref<FPSPlayer> player;
};

} // namespace cubeburst
