#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"

namespace cubeburst {

class MeshRenderer;
class Weapon;

struct CastHit;

/// The sounds and marks that the weapon in the hand leaves on each kind of surface.
class WeaponEffects : public Component {
    DECLARE_COMPONENT(WeaponEffects, Component);

public:
    using Marks = std::vector<Ref<Object>>;
    using Sounds = std::vector<Asset<Sound>>;

    /// The inventory is on this object or below it.
    Ref<Object> weaponObj;
    Marks dirtMarks, metalMarks, woodMarks, glassMarks, stoneMarks, dirtMarksMelee, metalMarksMelee,
        woodMarksMelee;
    Sounds defaultImpactSounds, metalImpactSounds, woodImpactSounds, waterImpactSounds,
        glassImpactSounds, fleshImpactSounds, stoneImpactSounds;
    Sounds defaultImpactSoundsMelee, metalImpactSoundsMelee, woodImpactSoundsMelee,
        fleshImpactSoundsMelee, stoneImpactSoundsMelee;

    // The last impact
    Ref<Object> markObj;
    Asset<Sound> hitSound;
    float hitVolumeAmt = 1;

    /// Bursts for the surfaces that take no mark. They remove themselves.
    Ref<Object> waterImpact, fleshImpact;
    // Only carried: the marks bring their own splinters and sparks.
    Ref<Object> dirtImpact, metalImpact, woodImpact, glassImpact, stoneImpact;
    Ref<Object> dirtImpactMelee, metalImpactMelee, woodImpactMelee, stoneImpactMelee, impactObj;

    /// Its tag, except that enemies are made of flesh.
    static Tag SurfaceOf(const Object& object) {
        return object.HasTag(Tag::Enemy) ? Tag::Flesh : object.tag;
    }

    void ImpactEffects(const CastHit& hit);
    void BulletMarks(const CastHit& hit);

private:
    Ref<Weapon> ActiveWeapon() const;
    const Sounds& SoundsFor(Tag surface, const Weapon& weapon) const;
    const Marks& MarksFor(Tag surface, bool ranged) const;
};

/// Fades a mark away, and removes it with the prop that carries it.
class FadeOutDecals : public Component {
    DECLARE_COMPONENT(FadeOutDecals, Component);

public:
    int markDuration = 10; // seconds before it starts to fade
    Ref<MeshRenderer> hitMesh;

private:
    void OnStart() override { startTime = Time::Now(); }
    void OnFrame() override;

    float startTime = 0;
};

/// The arrow or spell that is seen to fly. It harms nothing: its shot has already hit.
class Bolt : public Component {
    DECLARE_COMPONENT(Bolt, Component);

public:
    float speed = 50; // metres a second
    /// Vanishes on arrival, while the trail fades.
    Ref<Object> head;

    void FlyTo(Vec3 target) { Start(Fly(target)); }

private:
    Routine Fly(Vec3 target);
};

/// Makes a muzzle flash flicker.
class MuzzleFX : public Component {
    DECLARE_COMPONENT(MuzzleFX, Component);

public:
    float scaleParam = 0.5f;
    Vec3 scaleVector{1, 1, 1};
    float rotationSpeed = 0.5f; // the largest roll, in quarter turns

private:
    void OnFrame() override;
};

} // namespace cubeburst
