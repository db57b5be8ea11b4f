#pragma once

#include "engine/physics/physics.h"

namespace cubeburst {

/// Shoves whatever body an enemy's shot has hit. `line` leads from the gun to the aim point.
void PushShotBody(const CastHit& hit, Vec3 line, float force);

/// Hands a stray enemy shot to the prop or the patrolling NPC that it hit, chosen by the layer.
void DamageBystander(Object& struck, float damage, Vec3 attackPosition);

/// Whether the player has just fired a weapon that can be heard.
bool IsPlayerFiringAloud();

inline bool IsPlayerLayer(Layer layer) {
    return layer == Layer::Player || layer == Layer::PlayerLean;
}

} // namespace cubeburst
