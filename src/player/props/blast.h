#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Collider;

/// A second collider for a prop. Shots and blasts each act on a layer of their own, so a prop that
/// answers both has a child on the other layer, marked with this.
class DamageRelay : public Component {
    DECLARE_COMPONENT(DamageRelay, Component);

public:
    /// The prop that a struck object stands for; mostly the object itself.
    static Object& Receiver(Object& struck);
    /// Switches off the prop's own collider and its relays.
    static void StopColliding(const Object& prop);
};

/// What explosives and mines have in common.
class Blast : public Component {
    DECLARE_COMPONENT(Blast, Component);

public:
    float explosionDamage = 200; // at the centre
    float damageDelay = 0.2f;    // seconds
    float blastForce = 15;       // impulse for each kilogram of a body
    float radius = 7;
    /// What it reaches, and what gives cover from it.
    LayerMask blastMask{Layer::Default, Layer::FallingProp,    Layer::World,      Layer::Player,
                        Layer::NPCs,    Layer::MovingPlatform, Layer::BlastTarget};
    /// Raised when the body vanishes, for the fireball to be switched on.
    Event<> onBlast;
    /// From the moment it is set off.
    bool detonated = false;
    bool audioPlayed = false;

protected:
    /// Hands the damage to what `struck` carries, among the receivers of that layer.
    void HandOver(Layer layer, Object& struck, float amount);
    virtual void HurtEnemy(Object& enemy, float amount) = 0;
    virtual void HurtExplosive(Object& prop, float amount);
    void Push(const Collider& candidate) const;
    /// Plays the source's clip and raises `onBlast`.
    void Bang();
    Routine RemoveAfterSound();
};

/// A pitch between `lowest` and 1, which drops with the time scale.
float ScaledPitch(float lowest);

} // namespace cubeburst
