#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"

namespace cubeburst {

class FPSPlayer;

/// Sends its damage to the first thing that enters its trigger, and removes itself.
class TriggerDamageSender : public Component {
    DECLARE_COMPONENT(TriggerDamageSender, Component);

public:
    float damage = 0;
    std::string methodName = "Damage";

private:
    void OnTriggerBegin(Collider& other) override;
};

/// Sends damage to whatever is close in front of it.
class RayDamageSender : public Component {
    DECLARE_COMPONENT(RayDamageSender, Component);

public:
    LayerMask mask;
    float maxDistance = 2.1f;
    std::string methodName = "Damage";
    Asset<Sound> hitSound;

    void SendDamage(float damage);
};

/// A solid floor that hurts the player for as long as they touch it.
class AcidArea : public Component {
    DECLARE_COMPONENT(AcidArea, Component);

public:
    static constexpr float kInterval = 2; // seconds
    static constexpr float kDamage = 5;

private:
    void OnContactBegin(const Contact& contact) override;
    void OnContactEnd(const Contact& contact) override;
    void OnFrame() override;

    float timer = kInterval;
    bool active = false;
    Ref<FPSPlayer> fpsPlayer;
};

/// Throws its body along the view, once.
class AddForceRBody : public Component {
    DECLARE_COMPONENT(AddForceRBody, Component);

public:
    float thrustback = 0, thrustup = 0; // newtons, for one physics step
    bool shouldIthrow = true;

private:
    void OnPhysicsStep() override;
};

} // namespace cubeburst
