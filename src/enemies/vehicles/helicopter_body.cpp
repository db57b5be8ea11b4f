/*
 * Gives a helicopter its hit points, its sounds and its tilt angles. A hit lowers the health and
 * either restarts a red flash on hull and turret or, once nothing is left, destroys the object and
 * sets off the burst. Sounds go to two sources: the rotor's is taken from the component's own
 * object, the other is assigned from outside. The setup operations overwrite what they set, while
 * the renderers and the tilting transform are looked up by name only if still empty.
 */
#include "enemies/vehicles/helicopter_body.h"

#include "enemies/red_flash.h"
#include "engine/audio/audio_source.h"
#include "engine/render/drawable.h"
#include "levels/economy/cube_pickup_manager.h"

namespace cubeburst {
namespace {

template <class T>
Ref<T> FindOn(std::string_view objectName) {
    const Ref<Object> found = FindObject(objectName);
    return found ? found->Get<T>() : nullptr;
}

} // namespace

COMPONENT(HelicopterDamage) {
    FIELDS(health, cubePickUpManager, helicopterSkinnedRenderer, turretSkinnedRenderer, cubeBursts,
           deathEffect);
    OPERATIONS(ApplyDamage, SetUpHelicopterDamage);
}

void HelicopterDamage::SetUpHelicopterDamage() {
    health = 1000;
    cubePickUpManager = FindOn<CubePickupManager>(VehicleObject::kCubePool);
}

void HelicopterDamage::OnStart() {
    if (!helicopterSkinnedRenderer) helicopterSkinnedRenderer = FindOn<Drawable>("Helicopter_obj");
    if (!turretSkinnedRenderer) turretSkinnedRenderer = FindOn<Drawable>("Turret_gun");
}

// Health is not clamped: from 1000, a hit of 300 leaves 700 and a flash, and a further 800 leaves
// -100 and falls through to the burst.
void HelicopterDamage::ApplyDamage(int amount) {
    if (object().IsDoomed()) return;
    if (health > 0) health -= static_cast<float>(amount);
    flashCorountine.Stop();
    if (health > 0) {
        flashCorountine = Start(RedFlashAll({helicopterSkinnedRenderer, turretSkinnedRenderer}));
        return;
    }
    object().Destroy();
    // The flash stopped above may have left the renderers red, so they go white before the
    // material is taken for the burst.
    Tint({helicopterSkinnedRenderer, turretSkinnedRenderer}, Color::white);
    const Asset<Material> material =
        helicopterSkinnedRenderer ? helicopterSkinnedRenderer->GetMaterial() : nullptr;
    BlowUp(transform().Position(), cubePickUpManager, material, cubeBursts, deathEffect);
}

COMPONENT(HelicopterSoundManager) {
    FIELDS(fxAudioSource, helicopterSound, shootingSound, droppingBombSound, bulletExplosionSound,
           helicopterExplosionSound);
    OPERATIONS(PlayHelicopterSound, PlayShootingSound, PlayDroppingBombSound,
               PlaybulletExplosionSound, PlayHelicopterExplosionSound, StopFxSound);
}

void HelicopterSoundManager::OnStart() {
    audioSource = Get<AudioSource>();
}

void HelicopterSoundManager::PlayHelicopterSound() {
    if (audioSource && helicopterSound) audioSource->PlayClip(helicopterSound);
}

// An unset source or sound means silence, so a helicopter may lack some effects.
void HelicopterSoundManager::PlayEffect(const Asset<Sound>& sound) {
    if (fxAudioSource && sound) fxAudioSource->PlayClip(sound);
}

void HelicopterSoundManager::StopFxSound() {
    if (fxAudioSource) fxAudioSource->Stop();
}

COMPONENT(HelicopterAnimations) {
    OPERATIONS(SetUpHelicopterAnimations);
}

void HelicopterAnimations::SetUpHelicopterAnimations() {
    frontTiltDegrees = 20;
    backTiltDegrees = 12;
    sidesTiltDegrees = 12;
}

void HelicopterAnimations::OnStart() {
    if (!helicopterTransform) helicopterTransform = FindTransform("Helicopter_anim");
}

} // namespace cubeburst
