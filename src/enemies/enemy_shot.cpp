/*
 * Deals with what an enemy's shot does to things other than the player, and tells whether the
 * player's own gunfire can be heard.
 */
#include "enemies/enemy_shot.h"

#include "frame/locator.h"
#include "player/props/explosive_object.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"

namespace cubeburst {

void PushShotBody(const CastHit& hit, Vec3 line, float force) {
    // Stronger for a shorter physics step: one of 0.02 seconds would give 0.5. The line is not
    // normalised, so its length adds to the shove too.
    constexpr float kForceScale = 1 / (Time::kPhysicsStep * 100);
    if (const Ref<Rigidbody> body = hit.Body())
        body->AddForceAtPosition(line * force * kForceScale, hit.point);
}

void DamageBystander(Object& struck, float damage, Vec3 attackPosition) {
    // The layer that counts is the receiver's, which need not be that of the object struck.
    Object& receiver = DamageRelay::Receiver(struck);
    switch (receiver.GetLayer()) {
    case Layer::BlastTarget:
        if (const auto explosive = receiver.Get<ExplosiveObject>()) explosive->Damage(damage);
        // An explosive prop gets the message below as well as the direct call.
        [[fallthrough]];
    case Layer::FallingProp:
    case Layer::NPCs: receiver.Send("ApplyDamage", damage, Vec3(), attackPosition); break;
    default: break;
    }
}

bool IsPlayerFiringAloud() {
    const Ref<PlayerWeapons> weapons = Locator::Get<PlayerWeapons>();
    const Ref<Weapon> weapon = weapons ? weapons->activeWeapon : nullptr;
    return weapon && weapon->shooting && !weapon->silentShots;
}

} // namespace cubeburst
