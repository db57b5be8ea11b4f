#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"

namespace cubeburst {

class Animation;
class Text;

/// The ridden beast's launcher. Its rockets last for the level and are never refilled.
class RocketLauncher : public Component {
    DECLARE_COMPONENT(RocketLauncher, Component);

public:
    Ref<Object> rocketPrefab;
    /// Where the rockets appear.
    Ref<Transform> positionr;
    Asset<Sound> launchsound;
    Ref<Animation> fire;
    int rocketLaunchPower = 0; // newtons, for one physics step
    bool canFire = true;
    float shotDelayTime = 0; // seconds
    int rocketAmmo = 0;
    Ref<Text> ammoText;

    void Fire();

private:
    void OnStart() override { ShowAmmo(); }
    void ShowAmmo() const;
};

/// Leaves a detonation and a scorch mark where it first hits.
class Rocket : public Component {
    DECLARE_COMPONENT(Rocket, Component);

public:
    // Templates
    Ref<Object> detonator, scorchMark;

private:
    void OnStart() override;
    void OnContactBegin(const Contact& contact) override;
};

} // namespace cubeburst
