#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"
#include "engine/render/lighting.h"

namespace cubeburst {

class AudioSource;
class FPSRigidBodyWalker;

/// A body of water, whose surface is the top of its trigger.
class WaterZone : public Component {
    DECLARE_COMPONENT(WaterZone, Component);

public:
    Asset<Sound> underwaterSound;
    /// Paused while the camera is under water.
    std::vector<Ref<AudioSource>> aboveWaterAudioSources;
    /// Turned over while the camera is under water, so that it is seen from below.
    Ref<Transform> waterPlane;
    bool flipWaterPlane = true;
    // Their children are particle systems.
    Ref<Transform> waterSplash, splashTrail;
    float particlesYPos = 0, particleForwardPos = 0; // of the trail, from the swimmer

    Ref<Light> SunlightObj; // the scene's sun when empty
    Color underwaterSunightColor, underwaterLightColor;
    bool underwaterFogEnabled = true;
    FogMode underwaterFogMode = FogMode::Linear;
    Color underwaterFogColor{0.15f, 0.32f, 0.4f, 1};
    float underwaterFogDensity = 0.15f;
    float underwaterLinearFogStart = 0, underwaterLinearFogEnd = 15;

    /// One step of the player's time in the water.
    void EnterWater(Collider& body);

private:
    void OnStart() override;
    void OnTriggerBegin(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerEnd(Collider& other) override;
    void OnDisable() override { Leave(); }

    float Surface() const;
    void Splash(Vec3 position) const;
    void LeaveTrail();
    void SetSubmerged(bool submerged);
    void Leave();

    Ref<FPSRigidBodyWalker> swimmer; // while the player is in this water
    Ref<AudioSource> audioSource;
    bool holdBreathState = false;
    float splashTrailTime = 0;
    Atmosphere aboveWater;
    Color origSunightColor;
};

} // namespace cubeburst
