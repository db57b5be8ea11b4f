#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"

namespace cubeburst {

class Animation;
class FPSPlayer;

/// The beast under the player. It rocks the view as it walks, and stomps at a jump from standing.
class mountedAnimalBehaviour : public Component {
    DECLARE_COMPONENT(mountedAnimalBehaviour, Component);

public:
    bool hasheadgear = false;
    /// Its own, when empty.
    Ref<Animation> objectWithAnims;
    float idleAnimSpeed = 1, walkAnimSpeed = 1, runAnimSpeed = 1, shootAnimSpeed = 1;
    float kickUpAmt = 0, kickSideAmt = 0; // degrees

    // The stomp
    float duration = 0; // seconds
    Asset<Sound> firesnd;
    float fireSndRandPitch = 0.7f; // the lowest
    Ref<Object> groundEffect;      // a template
    Ref<Transform> spawnPoint;
    Ref<Object> bounceDamageZone;

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void SetUpClips() const;
    void BeginStomp();
    Routine Stomp();

    Ref<FPSPlayer> FPSPlayerComponent;
    float kickUp = 7, kickSide = 2; // only carried
};

/// Sets off a copy of its blast each time that it is switched on.
class StompZone : public Component {
    DECLARE_COMPONENT(StompZone, Component);

public:
    Ref<Object> blast;

private:
    void OnEnable() override;
};

} // namespace cubeburst
