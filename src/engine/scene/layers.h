#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/content/codec.h"

namespace cubeburst {

inline constexpr int kLayerCount = 32;

/// Decides what an object collides with, which casts hit it and which cameras see it.
enum class Layer {
    Default = 0,
    IgnoreCasts = 2, // trigger volumes
    UI = 5,
    HeldWeapon = 8, // seen by the weapon camera only
    FallingProp = 9,
    World = 10,
    Player = 11,
    Debris = 12, // shells and bodies: collides with neither the player nor itself
    NPCs = 13,
    Overlay = 14, // stays put when the world is moved back to the origin
    MovingPlatform = 15,
    Cubes = 16,
    Projectile = 17,
    Liquid = 18,
    BlastTarget = 19,
    PlayerLean = 20,
    EnemyHead = 29,
    ShotTarget = 30,
};

/// What an object is, or what its surface is made of.
enum class Tag {
    Untagged,
    MainCamera,
    Player,
    Enemy,
    HitBox,
    Usable,
    PickUp,
    InteractionZone,
    NoHitMark,
    Water,
    Dirt,
    Wood,
    Metal,
    Stone,
    Flesh,
    Glass,
};

/// A set of layers. Content writes `[World, NPCs]`, `all` or `{except: [Player]}`.
class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr LayerMask(std::initializer_list<Layer> layers) {
        for (const Layer layer : layers) bits |= Bit(layer);
    }

    static constexpr LayerMask FromBits(std::uint32_t bits) {
        LayerMask mask;
        mask.bits = bits;
        return mask;
    }
    static constexpr LayerMask All() { return FromBits(~0u); }

    constexpr bool Has(Layer layer) const { return (bits & Bit(layer)) != 0; }
    constexpr LayerMask With(Layer layer) const { return FromBits(bits | Bit(layer)); }
    constexpr LayerMask Without(Layer layer) const { return FromBits(bits & ~Bit(layer)); }
    constexpr LayerMask operator~() const { return FromBits(~bits); }
    constexpr std::uint32_t Bits() const { return bits; }

    bool operator==(const LayerMask&) const = default;

private:
    static constexpr std::uint32_t Bit(Layer layer) { return 1u << static_cast<int>(layer); }

    std::uint32_t bits = 0;
};

DECLARE_CODEC(LayerMask);

} // namespace cubeburst
