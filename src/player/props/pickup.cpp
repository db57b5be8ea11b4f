/*
 * Touch and the use operation meet in PickUpItem, which lets the derived class's Give decide and
 * then plays a sound or removes the object according to the outcome. Spin is a separate component
 * that turns by elapsed time.
 */
#include "player/props/pickup.h"

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "frame/locator.h"
#include "player/fps_player.h"

namespace cubeburst {

COMPONENT(Pickup) {
    FIELDS(removeOnUse, pickupSound, fullSound);
    OPERATIONS(PickUpItem);
}

void Pickup::PickUpItem() {
    const Ref<FPSPlayer> player = Locator::Get<FPSPlayer>();
    // A touch and the use button can come in the same frame.
    if (!player || !IsRunning() || object().IsDoomed()) return;
    const Outcome outcome = Give(*player);
    if (outcome == Outcome::Refused) Play(fullSound);
    if (outcome != Outcome::Taken) return;
    Play(pickupSound);
    if (removeOnUse) RemovePickup();
}

void Pickup::Play(const Asset<Sound>& sound) const {
    Audio::PlayAt(sound, transform().Position(), 0.75f);
}

void Pickup::OnTriggerBegin(Collider& other) {
    if (other.Get<FPSPlayer>()) PickUpItem();
}

void Pickup::OnContactBegin(const Contact& contact) {
    // The qualified call bypasses overrides, so a derived class's OnTriggerBegin does not run for
    // a solid contact.
    Pickup::OnTriggerBegin(contact.other);
}

COMPONENT(Spin) {
    FIELDS(speed);
}

void Spin::OnFrame() {
    transform().SetRotation(AngleAxis(speed * Time::Delta(), kUp) * transform().Rotation());
}

} // namespace cubeburst
