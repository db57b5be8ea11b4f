/*
 * Turns a hit into a sound, a burst and a mark, and runs the small moving effects of a shot.
 * ImpactEffects and BulletMarks each look up the active weapon anew and do nothing without one or
 * without a collider. The first goes by SurfaceOf, while the second picks its mark by the plain
 * tag and leaves it to TakesMarks to refuse enemies. A mark hangs under a holder on the surface,
 * and FadeOutDecals later fades the mark or destroys that holder.
 */
#include "player/weapons/weapon_effects.h"

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "player/props/breakable_object.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"

namespace cubeburst {
namespace {

// In the very plane of the surface the mark would flicker, as both would have the same depth.
constexpr float kMarkLift = 0.025f; // metres off the surface
// Seconds. It has to outlast the fade, which with the default duration of 10 ends at about 11.
constexpr float kMarkLifetime = 30;

// Asks SurfaceOf rather than the tag, so an enemy is refused as flesh whatever its own tag is.
bool TakesMarks(const Object& surface) {
    constexpr std::array kUnmarked{Tag::NoHitMark, Tag::PickUp, Tag::Flesh, Tag::Water};
    return surface.GetLayer() != Layer::FallingProp &&
           std::ranges::count(kUnmarked, WeaponEffects::SurfaceOf(surface)) == 0;
}

/// A child that undoes the surface's scale, so that a mark follows it without being stretched.
Ref<Object> MakeHolder(Object& surface) {
    const Ref<Object> holder = Object::Create("Mark", &surface);
    const Vec3 scale = surface.transform().LocalScale();
    // A surface scaled (2, 1, 4) gets a holder scaled (0.5, 1, 0.25), and the two multiply to 1 on
    // each axis.
    holder->transform().SetLocalScale(
        {Divide(1, scale.x, 1), Divide(1, scale.y, 1), Divide(1, scale.z, 1)});
    // Takes the mark along. Fading merely disables the mark's drawable, so this is what frees the
    // objects.
    holder->DestroyAfter(kMarkLifetime);
    return holder;
}

// One change serves x and z, while y, the axis along the surface normal, stays as it is. The clamp
// caps the result: 0.9 with a change of 0.25 gives 1.
void VarySize(Transform& mark) {
    const Vec3 scale = mark.LocalScale();
    const float change = Random().Range(-0.25f, 0.25f);
    mark.SetLocalScale({Clamp01(scale.x + change), scale.y, Clamp01(scale.z + change)});
}

} // namespace

COMPONENT(WeaponEffects) {
    FIELDS(weaponObj, dirtMarks, metalMarks, woodMarks, glassMarks, stoneMarks, dirtMarksMelee,
           metalMarksMelee, woodMarksMelee);
    FIELDS(defaultImpactSounds, metalImpactSounds, woodImpactSounds, waterImpactSounds,
           glassImpactSounds, fleshImpactSounds, stoneImpactSounds);
    FIELDS(defaultImpactSoundsMelee, metalImpactSoundsMelee, woodImpactSoundsMelee,
           fleshImpactSoundsMelee, stoneImpactSoundsMelee, markObj, hitSound, hitVolumeAmt);
    FIELDS(dirtImpact, metalImpact, woodImpact, waterImpact, glassImpact, fleshImpact, stoneImpact,
           dirtImpactMelee, metalImpactMelee, woodImpactMelee, stoneImpactMelee, impactObj);
}

Ref<Weapon> WeaponEffects::ActiveWeapon() const {
    const Ref<PlayerWeapons> inventory =
        (weaponObj ? *weaponObj : object()).GetInChildren<PlayerWeapons>();
    return inventory ? inventory->activeWeapon : nullptr;
}

// Returns a reference to one of the lists, not a copy. Glass and water have a single list for both
// kinds of weapon.
const WeaponEffects::Sounds& WeaponEffects::SoundsFor(Tag surface, const Weapon& weapon) const {
    const bool ranged = weapon.IsRanged();
    if (!ranged && !weapon.droppable) return fleshImpactSoundsMelee; // fists
    switch (surface) {
    case Tag::Wood: return ranged ? woodImpactSounds : woodImpactSoundsMelee;
    case Tag::Stone: return ranged ? stoneImpactSounds : stoneImpactSoundsMelee;
    case Tag::Metal: return ranged ? metalImpactSounds : metalImpactSoundsMelee;
    case Tag::Flesh: return ranged ? fleshImpactSounds : fleshImpactSoundsMelee;
    case Tag::Glass: return glassImpactSounds;
    case Tag::Water: return waterImpactSounds;
    default: return ranged ? defaultImpactSounds : defaultImpactSoundsMelee;
    }
}

// Flesh and water fall through to dirt here, but TakesMarks turns them down before a mark is made.
const WeaponEffects::Marks& WeaponEffects::MarksFor(Tag surface, bool ranged) const {
    switch (surface) {
    case Tag::Wood: return ranged ? woodMarks : woodMarksMelee;
    case Tag::Stone: return ranged ? stoneMarks : dirtMarksMelee;
    case Tag::Metal: return ranged ? metalMarks : metalMarksMelee;
    case Tag::Glass: return glassMarks;
    default: return ranged ? dirtMarks : dirtMarksMelee;
    }
}

void WeaponEffects::ImpactEffects(const CastHit& hit) {
    const Ref<Weapon> weapon = ActiveWeapon();
    if (!weapon || !hit.collider) return;
    const Tag surface = SurfaceOf(hit.object());
    if (const Ref<Object> burst = surface == Tag::Flesh   ? fleshImpact
                                  : surface == Tag::Water ? waterImpact
                                                          : nullptr)
        Instantiate(*burst, hit.point, FromToRotation(kUp, hit.normal));

    // When nothing is picked, `hitSound` keeps its earlier value and that one is played.
    if (const Asset<Sound> sound = Random().Pick(SoundsFor(surface, *weapon))) hitSound = sound;
    // Each projectile that lands can play its own sound, so several at once are made quieter. The
    // projectile count is tested first: a semi-automatic weapon with 8 projectiles gets 0.35, not
    // 1.
    hitVolumeAmt = weapon->projectileCount >= 2 ? 0.35f : weapon->semiAuto ? 1 : 0.8f;
    Audio::PlayAt(hitSound, hit.point, hitVolumeAmt);
}

void WeaponEffects::BulletMarks(const CastHit& hit) {
    const Ref<Weapon> weapon = ActiveWeapon();
    if (!weapon || !hit.collider || (!weapon->IsRanged() && !weapon->droppable)) return;
    Object& surface = hit.object();
    markObj = Random().Pick(MarksFor(surface.tag, weapon->IsRanged()));
    if (!markObj || !TakesMarks(surface)) return;

    // The mark is first tilted onto the surface and then turned about the normal by up to 50
    // degrees either way, which keeps it flat while making repeated marks look different.
    const Quat turn = AngleAxis(static_cast<float>(Random().Range(-50, 50)), hit.normal);
    const Ref<Object> mark =
        Instantiate(*markObj, hit.point + hit.normal * kMarkLift,
                    turn * FromToRotation(kUp, hit.normal), MakeHolder(surface));
    if (weapon->IsRanged()) VarySize(mark->transform());
    // Without a breakable prop `hitMesh` stays as it was, and an unset one makes the fade skip its
    // mesh test.
    if (const Ref<FadeOutDecals> fade = mark->Get<FadeOutDecals>();
        fade && surface.Get<BreakableObject>()) {
        fade->hitMesh = surface.Get<MeshRenderer>();
    }
}

COMPONENT(FadeOutDecals) {
    FIELDS(markDuration, hitMesh);
}

void FadeOutDecals::OnFrame() {
    // The parent is the holder, so mark and holder go together once the broken prop's mesh is
    // switched off.
    if (hitMesh && !hitMesh->IsEnabled()) Destroy(object().Parent());
    if (Time::Now() < startTime + static_cast<float>(markDuration)) return;
    const Ref<Drawable> mark = Get<Drawable>();
    if (!mark) return;
    // Opacity falls by 1 a second, so a mark that starts at 0.5 is gone after half a second. The
    // step stops exactly at 0, which the next line relies on.
    mark->color.a = MoveTowards(mark->color.a, 0, Time::Delta());
    mark->SetEnabled(mark->color.a > 0);
}

COMPONENT(Bolt) {
    FIELDS(speed, head);
}

Routine Bolt::Fly(Vec3 target) {
    Transform& place = transform();
    place.LookAt(target);
    // The exact comparison ends the loop because MoveTowards does not overshoot and lands on the
    // target itself. Speed must be above zero. At 50 metres a second and frames of 0.02 s it
    // covers 1 metre a frame.
    for (Vec3 point = place.Position(); point != target;) {
        co_await NextFrame();
        point = MoveTowards(point, target, speed * Time::Delta());
        place.SetPosition(point);
    }
    // Leaves the head one frame at the target before it goes.
    co_await NextFrame();
    Destroy(head);
    if (const Ref<ParticleSystem> trail = Get<ParticleSystem>()) {
        trail->Stop();
        while (trail->IsPlaying()) co_await NextFrame();
    }
    Destroy(Ref(&object()));
}

COMPONENT(MuzzleFX) {
    FIELDS(scaleParam, scaleVector, rotationSpeed);
}

void MuzzleFX::OnFrame() {
    // While the game is paused the flash holds its shape.
    if (Time::Scale() == 0) return;
    // A `scaleParam` of 0.5 gives sizes from 0.5 to 1.5 times `scaleVector`.
    transform().SetLocalScale(scaleVector * Random().Range(scaleParam, 3 * scaleParam));
    const Vec3 angles = transform().LocalEulerAngles();
    transform().SetLocalEulerAngles({angles.x, angles.y, Random().Range(0.f, rotationSpeed * 90)});
}

} // namespace cubeburst
