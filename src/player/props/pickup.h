#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"

namespace cubeburst {

class FPSPlayer;

/// Something that the player takes by touching it or with the use button.
class Pickup : public Component {
    DECLARE_COMPONENT(Pickup, Component);

public:
    /// Without it the pick-up stays, and can be taken again.
    bool removeOnUse = true;
    Asset<Sound> pickupSound, fullSound;

    void PickUpItem();

protected:
    /// `Ignored` leaves it lying without a sound.
    enum class Outcome { Taken, Refused, Ignored };

    Pickup() = default;

    virtual Outcome Give(FPSPlayer& player) = 0;
    virtual void RemovePickup() { object().Destroy(); }
    void Play(const Asset<Sound>& sound) const;
    void OnTriggerBegin(Collider& other) override;

private:
    void OnContactBegin(const Contact& contact) override;
};

/// Turns its object about the world's vertical.
class Spin : public Component {
    DECLARE_COMPONENT(Spin, Component);

public:
    float speed = 10; // degrees a second

private:
    void OnFrame() override;
};

} // namespace cubeburst
