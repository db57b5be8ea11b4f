/*
 * Heals the player in steps while they stay inside, one step per delay, and ends the timed healing
 * once a cap fixed at the first entry is reached.
 */
#include "levels/furniture/heal_zone.h"

#include "engine/physics/collider.h"
#include "frame/locator.h"
#include "player/fps_player.h"

namespace cubeburst {

COMPONENT(HealZone) {
    FIELDS(heal, delay, hasALimit, limit, removeAfterUse, healTime, hitPointsAtStart, hasEntered,
           limitReached);
}

void HealZone::OnTriggerStay(Collider& other) {
    if (!other.HasTag(Tag::Player) || !Locator::Fetch(player)) return;
    if (hasALimit) KeepToLimit();
    if (limitReached || Time::Now() <= healTime) return;
    player->HealPlayer(heal);
    healTime = Time::Now() + delay;
}

void HealZone::KeepToLimit() {
    if (!std::exchange(hasEntered, true)) hitPointsAtStart = player->hitPoints;
    // With a limit of 50 and a maximum of 100, entering at 30 gives 80, and entering at 70 gives
    // 100.
    const float cap = std::min(hitPointsAtStart + limit, player->maximumHitPoints);
    if (!limitReached && player->hitPoints < cap) return;
    limitReached = true;
    player->hitPoints = std::max(player->hitPoints, cap);
    if (removeAfterUse) object().Destroy();
}

} // namespace cubeburst
