#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class ParticleSystem;

/// An icon that wobbles across the HUD to a destination, and hides after a fixed time.
class IconNavigation : public Component {
    DECLARE_COMPONENT(IconNavigation, Component);

public:
    Ref<Object> destination;
    float timeToDisappear = 0; // seconds

    void MoveIcon();
    void HideAll();
    void DisplayAll();
    void StartPos();

private:
    void OnStart() override;
    void OnDisable() override;
    Routine Fly();
    Routine Reset();
    void Land();
    /// The local position at which the icon covers the destination.
    Vec3 Goal() const;

    float amplitudeX = 8;
    float omegaX = 1; // radians a second
    float speed = 0;  // canvas units a step

    float index = 0; // the wobble's clock, which runs on from flight to flight
    float x = 0;
    Vec3 startPosition;
    bool activeTicket = false;
};

/// Sends its children, in turn, flying to the HUD's cube counter.
class PickupIconsPool : public Component {
    DECLARE_COMPONENT(PickupIconsPool, Component);

public:
    float timeToDisappear = 0.45f; // seconds

    void CallNextIcon();
    void ResetPos();

private:
    void OnStart() override;

    Ref<Object> destination;
    std::vector<Ref<IconNavigation>> icons;
    std::vector<Ref<ParticleSystem>> icon_p;
    int index = 0;

    // Only carried: each icon has a wobble of its own.
    float startingAmplitude = 0;
    float amplitudeX = 8;
    float omegaX = 1;
};

} // namespace cubeburst
