/*
 * Deals damage by trigger, by ray or by lasting contact, and gives a body a single push. The
 * trigger and ray senders name the receiving method by a string and send it upwards from the
 * struck object, while the acid calls the player directly.
 */
#include "player/props/damage_senders.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "player/fps_player.h"

namespace cubeburst {

COMPONENT(TriggerDamageSender) {
    FIELDS(damage, methodName);
}

void TriggerDamageSender::OnTriggerBegin(Collider& other) {
    other.object().SendUpwards(methodName, damage);
    object().Destroy();
}

COMPONENT(RayDamageSender) {
    FIELDS(mask, maxDistance, methodName, hitSound);
    OPERATIONS(SendDamage);
}

void RayDamageSender::SendDamage(float damage) {
    const auto hit =
        Physics::Raycast(transform().Position(), transform().Forward(), maxDistance, mask);
    if (!hit) return;
    hit->object().SendUpwards(methodName, damage);
    if (const Ref<AudioSource> source = Get<AudioSource>()) source->PlayClip(hitSound);
}

COMPONENT(AcidArea) {
    FIELDS(timer, active, fpsPlayer);
}

void AcidArea::OnContactBegin(const Contact& contact) {
    if (const Ref<FPSPlayer> player = contact.otherObject.Get<FPSPlayer>()) {
        active = true;
        fpsPlayer = player;
    }
}

void AcidArea::OnContactEnd(const Contact& contact) {
    if (!contact.otherObject.Get<FPSPlayer>()) return;
    active = false;
    // Each stay starts with a full interval, so stepping off after 1.9 seconds costs nothing.
    timer = kInterval;
}

void AcidArea::OnFrame() {
    if (!active) return;
    timer -= Time::Delta();
    if (timer > 0 || !fpsPlayer) return;
    // The overshoot is dropped, not carried over, so a long frame deals 5 damage once at most.
    timer = kInterval;
    fpsPlayer->ApplyDamage(kDamage);
}

COMPONENT(AddForceRBody) {
    FIELDS(thrustback, thrustup, shouldIthrow);
}

void AddForceRBody::OnPhysicsStep() {
    // The request is used up even if the body or camera is absent; setting the flag again asks for
    // another push.
    if (!std::exchange(shouldIthrow, false)) return;
    const Ref<Rigidbody> body = Get<Rigidbody>();
    const Ref<Camera> camera = Camera::Main();
    if (body && camera)
        body->AddForce(camera->transform().Forward() * thrustback +
                       camera->transform().Up() * thrustup);
}

} // namespace cubeburst
