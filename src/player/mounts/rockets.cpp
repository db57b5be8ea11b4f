/*
 * Fires rockets from the ridden beast and ends each one at its first contact or after a set time.
 * A shot spends one round, shows the new count and bars the next shot until the delay has passed.
 * From then on the rocket is on its own: it carries a single push, and a contact replaces it with
 * its effects.
 */
#include "player/mounts/rockets.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"

namespace cubeburst {

COMPONENT(RocketLauncher) {
    FIELDS(rocketPrefab, positionr, launchsound, fire, rocketLaunchPower, canFire, shotDelayTime,
           rocketAmmo, ammoText);
    OPERATIONS(Fire);
}

void RocketLauncher::Fire() {
    const Ref<Camera> camera = Camera::Main();
    // Everything is checked before anything changes, so a shot that cannot be made costs no
    // ammunition and starts no delay.
    if (!canFire || rocketAmmo <= 0 || !rocketPrefab || !positionr || !camera) return;
    const Ref<Object> rocket =
        Instantiate(*rocketPrefab, positionr->Position(), positionr->Rotation());
    // The push follows the view and not the muzzle, so the rocket goes where the player looks.
    if (const Ref<Rigidbody> body = rocket->Get<Rigidbody>())
        body->AddForce(camera->transform().Forward() * static_cast<float>(rocketLaunchPower));
    if (fire) fire->Play("rocketLaunchAnim");
    Audio::PlayAt(launchsound, positionr->Position());
    --rocketAmmo;
    ShowAmmo();
    canFire = false;
    // Unlike a routine, a delayed call outlasts dismounting.
    CallAfter(shotDelayTime, [this] { canFire = true; });
}

void RocketLauncher::ShowAmmo() const {
    if (ammoText) ammoText->text = std::to_string(rocketAmmo);
}

COMPONENT(Rocket) {
    FIELDS(detonator, scorchMark);
}

void Rocket::OnStart() {
    constexpr float kLongestFlight = 10; // seconds
    object().DestroyAfter(kLongestFlight);
}

void Rocket::OnContactBegin(const Contact& contact) {
    // One rocket can touch several things before it is removed, and only the first contact may
    // leave effects.
    if (object().IsDoomed()) return;
    const auto& [point, normal] = contact.points.front();
    const Quat upright = FromToRotation(kUp, normal);
    if (detonator) Instantiate(*detonator, point, upright);
    // On anything that moves or breaks, the mark would be left hanging in the air.
    if (scorchMark && contact.other.GetLayer() == Layer::World)
        Instantiate(*scorchMark, point, upright);
    object().Destroy();
}

} // namespace cubeburst
