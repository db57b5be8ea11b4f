/*
 * Defines how the members of each kind of component are read into a snapshot and written back. A
 * kind is a name and a map of default values, whose keys are its members; Capture turns one member
 * of a live component into a stored value, and Paste does the reverse. Kinds whose members do not
 * match fields one to one override these two, and the others are plain entries in AllKinds.
 * ComponentProxy::Create looks a kind up by the component's name and returns a new copy of its
 * prototype.
 */
#include "engine/render/mesh_renderer.h"
#include "player/weapons/weapon_ids.h"
#include "tools/export/component_proxy.h"
#include "tools/export/recognition.h"

// Every kind of component snapshot. In a record an asset or a template is its document's name.
namespace cubeburst {
namespace {

namespace Exporter = EnemyExporterExtensionMethods;

/// A kind whose members all mirror fields.
class PlainProxy : public ComponentProxy {
public:
    PlainProxy(std::string name, std::string_view defaults)
        : ComponentProxy(std::move(name), defaults) {}
};

// Turns the written form of a field into the form that records use. Capturing and comparing both
// go through here, so stored and current references can be compared directly.
Value TemplateOf(const Value& written) {
    return Encode(AssetReference(Decode<Ref<Object>>(written)));
}

/// What to read into a field that refers to a template; nothing when it already refers to that one.
std::optional<Value> TemplateToRead(const Value& stored, const Value& written) {
    // No value at all means that the field is left alone, which differs from the null value below:
    // that one is read into the field when no template is found. Without an open database the
    // comparison is skipped, and the field is read again even if it already fits.
    if (AssetDatabase::IsOpen() && TemplateOf(written) == stored) return std::nullopt;
    const Ref<Object> found = AssetReference::Stored(stored).AsTemplate();
    return found ? Value::MapOf({{"template", found->TemplateName()}}) : Value();
}

/// A kind with one member that refers to a template.
class TemplateHoldingProxy : public ComponentProxy {
public:
    // `holder` is the name of the referring member and must be spelled as in `defaults`; the other
    // members pass through unchanged.
    TemplateHoldingProxy(std::string name, std::string_view defaults, std::string holder)
        : ComponentProxy(std::move(name), defaults), holder(std::move(holder)) {}

private:
    Value Capture(Component& component, const std::string& member) const override {
        const Value written = GetFieldValue(component, member);
        return member == holder ? TemplateOf(written) : written;
    }
    void Paste(Component& component, const std::string& member, const Value& value) const override {
        const std::optional<Value> read =
            member == holder ? TemplateToRead(value, GetFieldValue(component, member)) : value;
        // Nothing is written when the field already refers to the stored template. With A in the
        // field, a stored A leaves it untouched, while a stored B is read as a map with B's name
        // under "template".
        if (read) SetFieldValue(component, member, *read);
    }

    std::string holder;
};

/// A kind that also keeps `skinMaterial`, the material of its object's main renderer.
class SkinnedProxy : public ComponentProxy {
public:
    SkinnedProxy(std::string name, std::string_view defaults)
        : ComponentProxy(std::move(name), defaults) {}

    // Reads the skin from `values`, so each kind built on this class needs `skinMaterial` among
    // its defaults.
    std::vector<AssetReference> GetAllAssetReferences() const override {
        return {AssetReference::Stored(values[kSkin])};
    }

protected:
    Value Capture(Component& component, const std::string& member) const override {
        // The skin is not a field of the component itself, so it is fetched from the renderer that
        // FindPrimaryRenderer picks for the object.
        return member == kSkin ? CopySpecialValuesIntoProxy(component)
                               : GetFieldValue(component, member);
    }
    void Paste(Component& component, const std::string& member, const Value& value) const override {
        // The material comes from the snapshot's `values` and not from the `value` argument, so a
        // change to the argument alone has no effect on the skin.
        if (member == kSkin) return PasteSpecialValuesIntoComponent(component);
        SetFieldValue(component, member, value);
    }

private:
    static constexpr std::string_view kSkin = "skinMaterial";

    static Value CopySpecialValuesIntoProxy(const Component& component) {
        return Encode(AssetReference(Exporter::FindPrimaryMaterial(component.object())));
    }
    // SetPrimaryMaterial changes nothing when the stored name leads to no material, so the object
    // then keeps the one it has.
    void PasteSpecialValuesIntoComponent(const Component& component) const {
        Exporter::SetPrimaryMaterial(component.object(),
                                     AssetReference::Stored(values[kSkin]).As<Material>());
    }
};

// Flattens nested fields of the enemy into members of its own. A leading underscore is dropped to
// get the field's name, `walk` and `run` live inside `speed`, `ragdollPrefab` inside
// `dependencies`, and `skinMaterial` is left to the base class. Capture and Paste must agree on
// this mapping, or a value would be read from one place and written to another.
class EnemyProxy final : public SkinnedProxy {
public:
    EnemyProxy()
        : SkinnedProxy("EnemyProxy", "_state: Init, _behaviour: {currentWaypoint: 0, attack: true, "
                                     "explode: false, type: Idle}, walk: 0, run: 0, "
                                     "_distance: {stop: 2, attack: 5, follow: 20, listen: 30}, "
                                     "ragdollPrefab: '', skinMaterial: ''") {}

private:
    Value Capture(Component& enemy, const std::string& member) const override {
        // `_distance`, for example, is the field `distance`. This test comes first, so a new
        // member that starts with an underscore needs no further code.
        if (member.starts_with('_')) return GetFieldValue(enemy, member.substr(1));
        if (member == "walk" || member == "run") return GetFieldValue(enemy, "speed")[member];
        if (member == "ragdollPrefab")
            return TemplateOf(GetFieldValue(enemy, "dependencies")[member]);
        return SkinnedProxy::Capture(enemy, member);
    }
    void Paste(Component& enemy, const std::string& member, const Value& value) const override {
        if (member.starts_with('_')) return SetFieldValue(enemy, member.substr(1), value);
        // The two speeds arrive one at a time, so each is written as a map with a single key: a
        // walk of 1.5 becomes {walk: 1.5}, with no word about `run`.
        if (member == "walk" || member == "run")
            return SetFieldValue(enemy, "speed", Value::MapOf({{member, value}}));
        if (member != "ragdollPrefab") return SkinnedProxy::Paste(enemy, member, value);
        // The reference is compared in its nested place, and `dependencies` is not written at all
        // when it already fits.
        if (const auto read = TemplateToRead(value, GetFieldValue(enemy, "dependencies")[member]))
            SetFieldValue(enemy, "dependencies", Value::MapOf({{member, *read}}));
    }
};

class EnemyWeaponProxy final : public ComponentProxy {
public:
    EnemyWeaponProxy()
        : ComponentProxy("EnemyWeaponProxy",
                         "properties: {burstShots: 0, randomShots: 0, maxBullets: 0, range: 0, "
                         "fireRate: 0, force: 0, damage: 0, "
                         "flashTime: 0, inaccuracy: [0, 0]}") {}

private:
    Value Capture(Component& weapon, const std::string& member) const override {
        // The new values are put in while capturing, so the record already holds them and pasting
        // needs no special step. They are constants, so capturing a weapon that has them gives the
        // same result again. The object's name decides whether it gets the sniper's values.
        return Exporter::RevaluedWeapon(GetFieldValue(weapon, member), weapon.object().name);
    }
};

/// The player moves faster in every new generation of the game.
class FPSRigidBodyWalkerProxy final : public ComponentProxy {
public:
    FPSRigidBodyWalkerProxy()
        : ComponentProxy("FPSRigidBodyWalkerProxy",
                         "walkSpeed: 4, m_SlowWalkSpeed: 2, sprintSpeed: 9, stairHeight: 1") {}

private:
    // The factor is applied when the snapshot is taken, not when it is pasted. A walkSpeed of 4 is
    // recorded as 5.2, and capturing a walker that already has 5.2 gives 6.76, so each round of
    // capture and paste speeds it up once more. The height of a stair is no speed and stays as it
    // is.
    Value Capture(Component& walker, const std::string& member) const override {
        constexpr float kSpeedFactor = 1.3f;
        return GetFieldValue(walker, member).AsFloat() *
               (member == "stairHeight" ? 1 : kSpeedFactor);
    }
};

/// The older pick-ups' weapon number is their weapon's id.
class NumberedPickupProxy final : public ComponentProxy {
public:
    NumberedPickupProxy(std::string name, std::string_view defaults)
        : ComponentProxy(std::move(name), defaults) {}

private:
    Value Capture(Component& pickup, const std::string& member) const override {
        // The number is derived from `weaponID` even if the component also has a field called
        // weaponNumber.
        if (member != "weaponNumber") return GetFieldValue(pickup, member);
        return static_cast<int>(Decode<WeaponID>(GetFieldValue(pickup, "weaponID")));
    }
    void Paste(Component& pickup, const std::string& member, const Value& value) const override {
        // Not every pick-up that this is pasted into has the member as a field, so it is written
        // only where it exists. A weapon number is in addition turned back into an id for
        // `weaponID`, which lets an older record fill a component that knows only ids.
        if (GetField(pickup, member)) SetFieldValue(pickup, member, value);
        if (member == "weaponNumber")
            SetFieldValue(pickup, "weaponID", Encode(Decode<WeaponID>(value)));
    }
};

class MeshFilterProxy final : public ComponentProxy {
public:
    MeshFilterProxy() : ComponentProxy("MeshFilterProxy", "mesh: ''") {}

private:
    Value Capture(Component& filter, const std::string&) const override {
        // The member's name is ignored because `mesh` is the only one. The cast is unchecked and
        // relies on this kind being used for a MeshFilter alone.
        return static_cast<MeshFilter&>(filter).mesh.Name();
    }
    void Paste(Component& filter, const std::string& member, const Value& value) const override {
        // An empty name means that no mesh was recorded, and the component keeps the mesh it has.
        if (!value.AsText().empty()) SetFieldValue(filter, member, value);
    }
};

using Prototypes =
    std::map<std::string, std::function<std::shared_ptr<ComponentProxy>()>, std::less<>>;

// Maps the name of each kind to a function that copies its prototype. Names must end in "Proxy",
// since Create appends that to the component's name, and a second entry with the same name would
// replace the first.
Prototypes AllKinds() {
    Prototypes kinds;
    // The parameter has the concrete type, so that the whole object is copied. Taken as a
    // ComponentProxy, it would lose the Capture and Paste of its own kind.
    const auto add = [&kinds]<class Kind>(const Kind& kind) {
        kinds[kind.Name()] = [kind] { return std::make_shared<Kind>(kind); };
    };

    // The game's components
    add(EnemyProxy());
    add(EnemyWeaponProxy());
    add(FPSRigidBodyWalkerProxy());
    // Has no members to carry, but being listed makes Create return a snapshot for it and not
    // null.
    add(PlainProxy("EnemyStateMachineProxy", ""));
    add(PlainProxy("StatsProxy", "health: 0, maxHealth: 0"));
    add(SkinnedProxy("AIProxy", "randomSpawnChance: 1, runSpeed: 6, walkSpeed: 1, walkAnimSpeed: "
                                "1, runAnimSpeed: 1, pushPower: 5, rotationSpeed: 5, "
                                "targetPlayer: true, shootRange: 15, attackRange: 30, listenRange: "
                                "30, shotDuration: 0, shootAnimSpeed: 1, attackRangeAmt: 30, "
                                "sneakRangeMod: 0.4, dontComeCloserRange: 5, delayShootTime: 0.35, "
                                "eyeHeight: 2, doPatrol: true, patrolOnce: false, "
                                "walkOnPatrol: true, Mine: false, skinMaterial: ''"));
    // The last argument repeats the key of the member that refers to a template.
    add(TemplateHoldingProxy("CharacterDamageProxy",
                             "hitPoints: 100, deadReplacement: '', EnemyCounters: 0, notParent: "
                             "false, removeBody: false, bodyStayTime: 15",
                             "deadReplacement"));
    add(PlainProxy("NPCAttackProxy", "range: 100, inaccuracy: 0.5, fireRate: 0.097, burstShots: 0, "
                                     "randomShots: 0, force: 20, damage: 10, bulletsPerClip: 50, "
                                     "ammo: 150, reloadTime: 1.75, flashTime: 0.02"));
    add(TemplateHoldingProxy("RemoveBodyProxy", "bodyStayTime: 0, GunPickup: ''", "GunPickup"));
    add(PlainProxy("SpiderbotControllerProxy", "minimalCalls: false"));
    add(PlainProxy("ExplosiveObjectProxy",
                   "explosionDamage: 200, damageDelay: 0.2, blastForce: 15, explosionHeight: 0.4, "
                   "shockwaveHeight: 0.45, radius: 7"));
    add(PlainProxy("AmmoPickupC17Proxy", "weaponID: Unarmed, ammoToAdd: 1"));
    add(PlainProxy("WeaponPickupC17Proxy", "weaponID: Unarmed, removeOnUse: false"));
    // These two take the weapon as a number and convert it, while the C17 kinds above store
    // `weaponID` as it is.
    add(NumberedPickupProxy("AmmoPickupProxy", "weaponNumber: 0, ammoToAdd: 1"));
    add(NumberedPickupProxy("WeaponPickupProxy", "weaponNumber: 0, removeOnUse: false"));
    add(PlainProxy("SpinProxy", "speed: 0"));

    // The engine's
    add(TransformProxy());
    add(RigidbodyProxy());
    add(MeshFilterProxy());
    add(PlainProxy("MeshRendererProxy", "receiveShadows: false, useLightProbes: false"));
    add(PlainProxy("AnimatorProxy", "bodyPosition: [0, 0, 0]"));
    add(PlainProxy("AudioSourceProxy",
                   "mute: false, bypassEffects: false, bypassListenerEffects: false, "
                   "bypassReverbZones: false, playOnAwake: false, loop: false, "
                   "priority: 0, volume: 0, pitch: 0, spatialBlend: 0, reverbZoneMix: 0, "
                   "dopplerLevel: 0, rolloffMode: Logarithmic, "
                   "minDistance: 0, maxDistance: 0, spread: 0"));
    add(PlainProxy("BoxColliderProxy", "isTrigger: false, center: [0, 0, 0], size: [0, 0, 0]"));
    add(PlainProxy("SphereColliderProxy", "isTrigger: false, center: [0, 0, 0], radius: 0"));
    add(PlainProxy("CapsuleColliderProxy",
                   "isTrigger: false, center: [0, 0, 0], radius: 0, height: 0, direction: 0"));
    add(PlainProxy("MeshColliderProxy", "convex: false, isTrigger: false"));
    add(PlainProxy("CharacterControllerProxy",
                   "slopeLimit: 0, center: [0, 0, 0], radius: 0, height: 0, stepOffset: 0"));
    add(PlainProxy("NavMeshAgentProxy",
                   "radius: 0, height: 0, baseOffset: 0, speed: 0, angularSpeed: 0, acceleration: "
                   "0, stoppingDistance: 0, autoBraking: false, "
                   "obstacleAvoidanceType: None, avoidancePriority: 0, autoTraverseOffMeshLink: "
                   "false, autoRepath: false, areaMask: 0"));
    return kinds;
}

} // namespace

// "Spin" finds "SpinProxy". A component without a kind in the table, such as HealthPickup, gives
// null, so callers have to check. The table is built on the first call and kept, and each snapshot
// is its own copy.
std::shared_ptr<ComponentProxy> ComponentProxy::Create(std::string_view componentName) {
    static const Prototypes kinds = AllKinds();
    const auto found = kinds.find(fmt::format("{}Proxy", componentName));
    return found == kinds.end() ? nullptr : found->second();
}

} // namespace cubeburst
