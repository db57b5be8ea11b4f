/*
 * Reuses bullets, bombs and explosions instead of making new ones for each shot. OnStart fills
 * three lists, and a copy is taken by finding one that is switched off. Switching it on runs
 * OnEnable, which starts the timer that will switch it off again and, for a projectile, also sets
 * it moving. A projectile that strikes something other than the player takes its explosion from
 * the helicopter's pool.
 */
#include "enemies/vehicles/projectile_pools.h"

#include "enemies/vehicles/helicopter_body.h"
#include "enemies/vehicles/vehicle_tools.h"
#include "engine/physics/rigidbody.h"
#include "engine/prelude.h"
#include "player/fps_player.h"
#include "services/remote_config_manager.h"

namespace cubeburst {
namespace {

std::vector<Ref<Object>> CopiesOf(const Ref<Object>& original, int count) {
    std::vector<Ref<Object>> copies;
    // Without a template the list stays empty, and FirstFree then returns null.
    for (int i = 0; original && i < count; ++i) copies.push_back(Instantiate(*original));
    return copies;
}

// The Ref is passed by value because the routine outlives the call that started it and needs its
// own copy after the wait.
Routine SwitchOffAfter(Ref<Object> object, float seconds) {
    co_await Seconds(seconds);
    object->SetActive(false);
}

} // namespace

COMPONENT(BulletPooling) {
    FIELDS(helicopterBullet, bulletPoolNumber, helicopterBomb, bombPoolNumber, explosionPrefab,
           explosionPoolNumber);
    FIELDS(bulletList, bombList, explosionList);
}

void BulletPooling::OnStart() {
    bulletList = CopiesOf(helicopterBullet, bulletPoolNumber);
    bombList = CopiesOf(helicopterBomb, bombPoolNumber);
    explosionList = CopiesOf(explosionPrefab, explosionPoolNumber);
}

// Nothing is reserved here: until the caller switches the copy on, the next call returns the same
// one.
Ref<Object> BulletPooling::FirstFree(const std::vector<Ref<Object>>& copies) {
    const auto free = std::ranges::find_if(
        copies, [](const Ref<Object>& copy) { return copy && !copy->IsActive(); });
    return free == copies.end() ? nullptr : *free;
}

COMPONENT(HelicopterBullet) {
    FIELDS(damage, secondsForDestroy, speed, explosionPrefab, radiusForAreaDamage, areaDamage,
           isBomb, startMoving);
}

void HelicopterBullet::OnCreate() {
    playerObject = FindObject(VehicleObject::kPlayer);
    helicopterObject = FindObject(VehicleObject::kHelicopter);
    if (!helicopterObject) return;
    bulletPooling = helicopterObject->Get<BulletPooling>();
    helicopterSoundManager = helicopterObject->Get<HelicopterSoundManager>();
}

void HelicopterBullet::OnEnable() {
    Start("DestroyBullet", SwitchOffAfter(&object(), secondsForDestroy));
    startMoving = true;
    // A trigger hit leaves the collider off, and a reused copy would otherwise still have it off.
    Get<BoxCollider>()->SetEnabled(true);
    // A speed of 1200 gives 20 metres a second. The direction is read now, so the copy must be
    // turned before it is switched on.
    Get<Rigidbody>()->SetVelocity(transform().Forward() * speed / 60.f);
}

// A direct hit does the raised damage without an explosion; anything else struck gets the
// explosion, with area damage if the player is near.
void HelicopterBullet::OnContactBegin(const Contact& contact) {
    const Ref<FPSPlayer> player =
        contact.otherObject.HasTag(Tag::Player) ? contact.otherObject.Get<FPSPlayer>() : nullptr;
    if (player) {
        player->ApplyDamage(RemoteConfigManager::RaisedDamage(static_cast<float>(damage)));
    } else {
        HurtPlayerNearby();
        Explode();
    }
    object().SetActive(false);
}

void HelicopterBullet::OnTriggerBegin(Collider& other) {
    if (!other.HasTag(Tag::Enemy)) return;
    HitWithFullForce(other.object());
    Explode();
    Get<BoxCollider>()->SetEnabled(false);
}

void HelicopterBullet::HurtPlayerNearby() const {
    const Ref<FPSPlayer> player = playerObject ? playerObject->Get<FPSPlayer>() : nullptr;
    if (player &&
        Distance(transform().Position(), player->transform().Position()) <= radiusForAreaDamage) {
        // Area damage loses its fraction, so 12.9 counts as 12, and it is not raised by the remote
        // configuration.
        player->ApplyDamage(std::trunc(areaDamage));
    }
}

void HelicopterBullet::Explode() const {
    if (helicopterSoundManager && isBomb) helicopterSoundManager->PlayHelicopterExplosionSound();
    if (helicopterSoundManager && !isBomb) helicopterSoundManager->PlaybulletExplosionSound();
    if (bulletPooling) Launch(bulletPooling->GetExplosion(), transform());
}

COMPONENT(ExplosionDestroy) {
    FIELDS(secondsToDestroy);
}

void ExplosionDestroy::OnEnable() {
    Start("DestroyExplosion", SwitchOffAfter(&object(), secondsToDestroy));
}

COMPONENT(fireParticleFX) {}

void fireParticleFX::OnEnable() {
    disableObject = Start("disableFX", SwitchOffAfter(&object(), 1));
}

} // namespace cubeburst
