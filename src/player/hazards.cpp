/*
 * Turns contacts with trigger volumes into damage, death or a revive offer. The volumes sort what
 * touched them by tag or layer, then reach the player through Locator and other bodies by message
 * or destruction. A player who falls into Death or leaves KillOnExit takes no damage here, and
 * both paths end in the same revive offer.
 */
#include "player/hazards.h"

#include "engine/physics/collider.h"
#include "frame/locator.h"
#include "frame/ui/ui_manager.h"
#include "player/fps_player.h"
#include "player/revive.h"

namespace cubeburst {
namespace {

void OfferReviveAfterFall() {
    const Ref<UIManager>& ui = UIManager::instance;
    if (!ui) return;
    if (ui->m_SaveLifeButton) ui->m_SaveLifeButton->FallingDown();
    Switch(ui->saveMe, true);
}

} // namespace

COMPONENT(LeanColliderDamage) {
    OPERATIONS(ApplyDamage);
}

void LeanColliderDamage::ApplyDamage(float damage) {
    if (Locator::Fetch(player)) player->ApplyDamage(std::trunc(damage));
}

COMPONENT(DamageZone) {
    FIELDS(damage, delay);
}

void DamageZone::OnTriggerStay(Collider& other) {
    // One timer serves the whole zone, so a hit on one body also holds back the next hit on
    // another.
    if (Time::Now() <= damageTime) return;
    if (other.HasTag(Tag::Player) && Locator::Fetch(player)) {
        player->ApplyDamage(std::trunc(damage));
    } else if (other.GetLayer() != Layer::NPCs ||
               other.object().Send("ApplyDamage", damage, Vec3(), transform().Position()) == 0) {
        // Leaves damageTime alone, so that a body that took no damage doesn't use up the delay.
        return;
    }
    damageTime = Time::Now() + delay;
}

COMPONENT(InstantDeathCollider) {}

void InstantDeathCollider::OnTriggerBegin(Collider& other) {
    if (!other.HasTag(Tag::Player)) {
        other.object().Destroy();
    } else if (const auto player = Locator::Get<FPSPlayer>()) {
        // One point above the maximum kills even at full health: a maximum of 100 gives a hit of
        // 101.
        player->ApplyDamage(std::trunc(player->maximumHitPoints + 1));
    }
}

COMPONENT(Death) {}

void Death::OnTriggerBegin(Collider& other) {
    if (other.HasTag(Tag::Player) && Locator::Contains<FPSPlayer>()) {
        OfferReviveAfterFall();
        Log::Debug("<color=blue> Save popup actived it due to falling </color>");
        return;
    }
    if (!other.HasTag(Tag::Enemy) && !other.HasTag(Tag::HitBox)) return;

    // An enemy may have many colliders, at any depth below the object that can die.
    for (Ref<Object> enemy = &other.object(); enemy; enemy = enemy->Parent()) {
        // Stops a second collider of the same enemy from sending Die again.
        if (std::ranges::count(fallen, enemy) > 0) return;
        if (enemy->Send("Die") > 0) {
            fallen.push_back(enemy);
            return;
        }
    }
}

COMPONENT(KillOnExit) {}

void KillOnExit::OnTriggerEnd(Collider& other) {
    if (other.HasTag(Tag::Player)) OfferReviveAfterFall();
}

} // namespace cubeburst
