/*
 * Supplies the shared steps of an explosion: giving damage to the components that a layer calls
 * for, pushing bodies, making the noise and removing the object. Subclasses drive the order from
 * their own coroutines: Bang first, then HandOver and Push for what is reached, and
 * RemoveAfterSound last, as it destroys the object. DamageRelay stands beside this, leading from a
 * marked child to its parent prop and ending the collisions of both.
 */
#include "player/props/blast.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "player/fps_player.h"
#include "player/props/apple_fall.h"
#include "player/props/breakable_object.h"
#include "player/props/explosive_object.h"
#include "player/props/mine_explosion.h"
#include "services/remote_config_manager.h"

namespace cubeburst {
namespace {

constexpr float kUpwardsModifier = 3;
constexpr float kLowestPitch = 0.75f;

void HurtPlayer(const Object& struck, float amount) {
    const Ref<FPSPlayer> player = struck.Get<FPSPlayer>();
    Log::Debug("<color=green> Handle Player damage -> instance: {} </color>", struck.name);
    if (player) player->ApplyDamage(RemoteConfigManager::RaisedDamage(amount));
    Log::Debug("<color=green> Handle Player damage -> damage: {} </color>", amount);
}

} // namespace

float ScaledPitch(float lowest) {
    // With a lowest pitch of 0.75 and a time scale of 0.5, the result lies between 0.375 and 0.5.
    return Random().Range(lowest, 1.0f) * Time::Scale();
}

COMPONENT(DamageRelay) {}

Object& DamageRelay::Receiver(Object& struck) {
    const Ref<Object> prop = struck.Parent();
    // Both conditions count: a marked object without a parent stands for itself, and so does an
    // unmarked child.
    return prop && struck.Get<DamageRelay>() ? *prop : struck;
}

void DamageRelay::StopColliding(const Object& prop) {
    if (const Ref<Collider> own = prop.Get<Collider>()) own->SetEnabled(false);
    for (const Ref<DamageRelay>& relay : prop.GetAllInChildren<DamageRelay>()) Switch(relay, false);
}

COMPONENT(Blast) {
    FIELDS(explosionDamage, damageDelay, blastForce, radius, blastMask, onBlast, detonated,
           audioPlayed);
}

void Blast::HandOver(Layer layer, Object& struck, float amount) {
    switch (layer) {
    case Layer::FallingProp:
        if (const auto hanging = struck.Get<AppleFall>()) hanging->ApplyDamage(amount);
        break;
    case Layer::Player: HurtPlayer(struck, amount); break;
    case Layer::NPCs: HurtEnemy(struck, amount); break;
    case Layer::BlastTarget:
        if (const auto breakable = struck.Get<BreakableObject>()) breakable->ApplyDamage(amount);
        // This call is virtual, so a subclass decides which kind of explosive it sets off; the
        // breakable and the mine are looked up the same way for all.
        HurtExplosive(struck, amount);
        if (const auto mine = struck.Get<MineExplosion>()) mine->ApplyDamage(amount);
        break;
    default: break;
    }
}

void Blast::HurtExplosive(Object& prop, float amount) {
    if (const auto explosive = prop.Get<ExplosiveObject>()) explosive->Damage(amount);
}

void Blast::Push(const Collider& candidate) const {
    if (const Ref<Rigidbody> body = candidate.Get<Rigidbody>()) {
        // Multiplying by the mass gives light and heavy bodies the same change of speed: at a
        // force of 15, a 2 kg body gets an impulse of 30 and a 10 kg body 150.
        body->AddExplosionForce(blastForce * body->mass, transform().Position(), radius,
                                kUpwardsModifier, ForceMode::Impulse);
    }
}

void Blast::Bang() {
    if (const Ref<AudioSource> source = Get<AudioSource>()) {
        source->pitch = ScaledPitch(kLowestPitch);
        source->Play();
    }
    audioPlayed = true;
    onBlast();
}

Routine Blast::RemoveAfterSound() {
    // The source sits on this object, so destroying it earlier would cut the sound off. Without a
    // source the removal is immediate.
    const Ref<AudioSource> source = Get<AudioSource>();
    while (source && source->IsPlaying()) co_await NextFrame();
    object().Destroy();
}

} // namespace cubeburst
