#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"

namespace cubeburst {
class Animation;
class Drawable;
class NavMeshAgent;
} // namespace cubeburst

namespace cubeburst::Vantrel {

class BaseScript;

/// Shows on a soldier's figure what its brain is doing.
class AnimationScript : public Component {
    DECLARE_COMPONENT(AnimationScript, Component);

public:
    /// The visible body, which outlives the soldier. Its first child is the figure.
    Ref<Transform> myAIBodyTransform;

    Ref<Drawable> Skin() const;
    void ShowRecoil();

private:
    void OnStart() override;
    void OnFrame() override;

    void ShowLegs();
    std::string_view UpperBodyClip() const;

    Ref<BaseScript> brain;
    Ref<NavMeshAgent> agent;
    Ref<Animation> animation;
};

/// Turns a soldier to its enemy or along its way, and bends it to aim up and down.
class RotateToAimGunScript : public Component {
    DECLARE_COMPONENT(RotateToAimGunScript, Component);

private:
    void OnStart() override;
    void OnFrame() override;
    void OnAfterFrame() override;

    Ref<Transform> spine;
    float turnSpeed = 420; // degrees a second
    float maxPitch = 45;

    Ref<BaseScript> brain;
    Ref<NavMeshAgent> agent;
    float pitch = 0;
    std::optional<Quat> animatedSpine; // before it was bent
};

/// A soldier's voice.
class SoundScript : public Component {
    DECLARE_COMPONENT(SoundScript, Component);

public:
    /// One of some clips, which is heard only now and then.
    struct Line {
        DECLARE_RECORD(Line);
        std::vector<Asset<Sound>> clips;
        float odds = 1;
    };

    void PlaySpotted() const { Say(spotted); }
    void PlaySuppressed() const { Say(suppressed); }
    void PlayDamaged() const { Say(damaged); }
    void OnAIDeath() const { Say(death); }

private:
    void Say(const Line& line) const;

    Line spotted, suppressed, damaged, death;
};

} // namespace cubeburst::Vantrel
