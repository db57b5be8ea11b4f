/*
 * Flies an arrow through the physics engine: Fire places it and gives it a single impulse, each
 * frame turns it along its velocity, and the first contact outside the NPCs layer ends the flight.
 * From then on Hit stops both the turning and any further damage.
 */
#include "enemies/arrow_projectile.h"

#include "engine/physics/rigidbody.h"
#include "player/fps_player.h"
#include "services/remote_config_manager.h"

namespace cubeburst {

COMPONENT(ArrowProjectile) {
    FIELDS(ShotForce, LifeSpan, StickTime, Body, Damage, offsety, offsetForward, Hit);
}

void ArrowProjectile::Fire(const Transform& shooter, int damage, Vec3 target) {
    Damage = damage;
    transform().SetPosition(shooter.Position() +
                            shooter.TransformDirection(Vec3(0, offsety, offsetForward)));
    // Measured from the arrow's new place, so the move must come first. At a ShotForce of 1, a
    // target 10 metres off gets an impulse of 10.
    const Vec3 impulse = ShotForce * (target - transform().Position());
    transform().Face(impulse);
    if (Body) Body->AddForce(impulse, ForceMode::Impulse);
}

void ArrowProjectile::OnFrame() {
    T += Time::Delta();
    if (T >= LifeSpan) object().Destroy();
    if (!Hit && Body) transform().Face(Body->Velocity());
}

void ArrowProjectile::OnContactBegin(const Contact& contact) {
    if (Hit || contact.otherObject.GetLayer() == Layer::NPCs) return;
    Hit = true;
    if (!contact.other.HasTag(Tag::Player)) {
        // Holds the arrow where it struck. Its age still counts: one that sticks at 4.5 seconds
        // goes at a LifeSpan of 5, before its StickTime of 0.75 is over.
        if (Body) Body->isKinematic = true;
        object().DestroyAfter(StickTime);
        return;
    }
    if (const Ref<FPSPlayer> player = contact.other.Get<FPSPlayer>()) {
        player->ApplyDamage(RemoteConfigManager::RaisedDamage(static_cast<float>(Damage)));
    }
    object().Destroy();
}

} // namespace cubeburst
