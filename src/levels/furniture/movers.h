#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"

namespace cubeburst {

/// Travels between two ends for good, turning one step beyond each.
class Mover : public Component {
    DECLARE_COMPONENT(Mover, Component);

public:
    float speed = 1; // metres in a sixtieth of a second
    float direction = 1;
    Ref<Transform> pointB;

protected:
    /// This frame's signed distance.
    float Stride() const;
};

/// Goes up and down between its starting height and that of `pointB` below.
class MovingElevator : public Mover {
    DECLARE_COMPONENT(MovingElevator, Mover);

private:
    void OnStart() override;
    void OnFrame() override;

    Vec3 pointA;
};

/// Goes along the diagonal of falling x and rising z, between the z of `pointA` and of `pointB`.
class MovingPlatform : public Mover {
    DECLARE_COMPONENT(MovingPlatform, Mover);

public:
    Ref<Transform> pointA;

private:
    void OnFrame() override;
};

/// The volume under an elevator. It kills the player, once.
class ElevatorCrushCollider : public Component {
    DECLARE_COMPONENT(ElevatorCrushCollider, Component);

public:
    Asset<Sound> squishSnd;
    bool fxPlayed = false;

private:
    void OnCreate() override;
    void OnTriggerBegin(Collider& other) override;
};

} // namespace cubeburst
