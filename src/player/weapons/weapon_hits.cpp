/*
 * Delivers one hit: it pushes the body, finds who takes the damage, and plays the effects.
 * HitObject sends damage straight to a hit box, or lets DealDamage choose by the layer of the
 * target. HandOver is the shared last step, calling a receiver if the target carries one. Hits on
 * enemies' layers can also flash the hit marker on the HUD.
 */
#include "enemies/older/character_damage.h"
#include "enemies/squad/hit_box.h"
#include "enemies/stats.h"
#include "engine/physics/physics.h"
#include "frame/ui/hud/ui_game_play.h"
#include "player/fps_player.h"
#include "player/props/apple_fall.h"
#include "player/props/breakable_object.h"
#include "player/props/explosive_object.h"
#include "player/props/mine_explosion.h"
#include "player/weapons/weapon.h"
#include "player/weapons/weapon_effects.h"

namespace cubeburst {
namespace {

// ShowHitMarker stops and starts the routine under this one name, which is how a new hit replaces
// the running one.
constexpr std::string_view kHitMarkerRoutine = "crosshairChange";

/// False when the object has no such receiver.
template <class Receiver, class Entry, class... Details>
bool HandOver(const Object& target, Entry entry, Details... details) {
    const Ref<Receiver> receiver = target.Get<Receiver>();
    if (receiver) std::invoke(entry, *receiver, details...);
    // Tells whether a receiver was found, not whether it lost any health.
    return static_cast<bool>(receiver);
}

/// Only the first of these that the prop carries takes the damage.
bool DamageProp(const Object& prop, float amount) {
    return HandOver<BreakableObject>(prop, &BreakableObject::ApplyDamage, amount) ||
           HandOver<BreakableObjectNew>(prop, &BreakableObjectNew::ApplyDamage, amount) ||
           HandOver<ExplosiveObject>(prop, &ExplosiveObject::Damage, amount) ||
           HandOver<ExplosiveObjectNew>(prop, &ExplosiveObjectNew::Damage, amount) ||
           HandOver<MineExplosion>(prop, &MineExplosion::ApplyDamage, amount);
}

} // namespace

void Weapon::HitObject(const CastHit& hit, Vec3 direction) {
    Object& target = hit.object();
    if (id != WeaponID::MedievalCannon) { // its ball does the damage
        if (const Ref<Rigidbody> body = hit.Body(); body && body->useGravity) {
            // Dividing by the physics step keeps force times step constant: a force of 200 is
            // applied as 100 at a step of 0.02 s and as 200 at 0.01 s.
            body->AddForceAtPosition(
                direction * static_cast<float>(force) / (Time::kPhysicsStep * 100), hit.point);
        }
        if (target.HasTag(Tag::HitBox)) {
            HandOver<Vantrel::HitBox>(target, &Vantrel::HitBox::ApplyDamage,
                                      static_cast<float>(damage()));
            // A hit box ends the matter here, without the marker, impact sound or mark below.
            return;
        }
        DealDamage(target, direction);
    }

    const Ref<WeaponEffects> effects = player->WeaponEffectsComponent;
    // The count rises only on flesh. Of 8 pellets in one body, the first shows effects while the
    // others still deal their damage; on other surfaces each pellet shows its own.
    if (!effects || (WeaponEffects::SurfaceOf(target) == Tag::Flesh && ++hitCount > 1)) return;
    effects->ImpactEffects(hit);
    effects->BulletMarks(hit);
}

void Weapon::DealDamage(Object& target, Vec3 direction) {
    const auto amount = static_cast<float>(damage());
    const Vec3 eye = mainCamTransform->Position();
    switch (target.GetLayer()) {
    case Layer::FallingProp: HandOver<AppleFall>(target, &AppleFall::ApplyDamage, amount); break;
    case Layer::NPCs:
        ShowHitMarker();
        // Both receivers are tried, unlike with props, so a target that carries both is damaged
        // through both.
        HandOver<Stats>(target, &Stats::Damage, amount, direction, eye);
        HandOver<CharacterDamage>(target, &CharacterDamage::ApplyDamage, amount, direction, eye);
        break;
    case Layer::EnemyHead: HitHead(target, direction); break;
    case Layer::ShotTarget: DamageProp(DamageRelay::Receiver(target), amount); break;
    default: break;
    }
}

void Weapon::HitHead(Object& head, Vec3 direction) {
    const Ref<HeadShot> marker = head.Get<HeadShot>();
    if (marker || !canDoHeadShot) ShowHitMarker();
    if (!marker) return;
    Log::Debug("{}", canDoHeadShot ? "Damage" : "headHit");
    if (canDoHeadShot) marker->Hit();
    // Headshot damage replaces the normal amount and is not added to it.
    const auto amount = static_cast<float>(canDoHeadShot ? headshotDamage : damage());
    if (marker->curEnemyDmg)
        marker->curEnemyDmg->Damage(amount, direction, mainCamTransform->Position());
}

void Weapon::ShowHitMarker() {
    // Otherwise the earlier run would hide the new marker too soon. With hits at 0 and 0.2 s, the
    // marker goes at 0.5 s instead of 0.3 s.
    StopRoutine(kHitMarkerRoutine);
    Start(kHitMarkerRoutine, crosshairChange());
}

Routine Weapon::crosshairChange() {
    const Ref<UIGamePlay> hud = Hud();
    const Ref<Object> marker = hud ? hud->crosshairsHit : nullptr;
    Switch(marker, false); // so that its clip and its sound start anew
    Switch(marker, true);
    co_await Seconds(0.3f);
    Switch(marker, false);
}

} // namespace cubeburst
