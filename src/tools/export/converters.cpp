/*
 * Carries the values of an old object's snapshot onto the snapshot of a newer template. Both are
 * identified first, and the pair of types selects a row of kRoutes, whose function copies, renames
 * or derives values entry by entry. Entries are reached by index, so each function depends on the
 * component order of the types in its routes. Entries that no step touches keep the template's
 * values.
 */
#include "tools/export/converters.h"

#include "player/weapons/weapon_ids.h"
#include "tools/export/recognition.h"

namespace cubeburst {
namespace {

/// The two snapshots, whose entries the converters reach by their places in the kinds' lists.
struct Conversion {
    /// Gives a new entry the values that `from` derives from an old one.
    void Carry(std::size_t oldEntry, std::size_t newEntry,
               const std::function<Value(const ComponentProxy&)>& from) {
        // `at` throws when a list is too short for the index. An entry that exists without a
        // snapshot is milder: it logs a warning and the template's values stay.
        const ComponentDetails& source = old.components.at(oldEntry);
        const ComponentDetails& target = fresh.components.at(newEntry);
        if (source.proxy && target.proxy) return target.proxy->Set(from(*source.proxy));
        Log::Warning("\"{}\" keeps its template's {}: {} holds no snapshot", old.name, target.name,
                     source.proxy ? target.name : source.name);
    }

    void Move(std::size_t oldEntry, std::size_t newEntry) {
        // The old map is set under its own names, which suits kinds that share member names and
        // shapes. Otherwise use Carry with Renamed or Picked.
        Carry(oldEntry, newEntry, &ComponentProxy::Values);
    }

    const GameObjectProxy& old;
    GameObjectProxy& fresh;
};

/// A map of new names to the old snapshot's values.
Value Renamed(const Value& from,
              std::initializer_list<std::pair<const char*, const char*>> newAndOldNames) {
    Value values;
    // Each pair gives the new name first: {"walk", "walkSpeed"} with a walkSpeed of 3 yields walk:
    // 3.
    for (const auto& [newName, oldName] : newAndOldNames) values.Set(newName, from[oldName]);
    return values;
}

Value Picked(const Value& from, std::initializer_list<const char*> names) {
    Value values;
    for (const char* name : names) values.Set(name, from[name]);
    return values;
}

Value AgentSize(const ComponentProxy& mover) {
    return Picked(mover.Values(), {"radius", "height"});
}

Value EnemyFromAI(const ComponentProxy& ai) {
    Value enemy =
        Renamed(ai.Values(),
                {{"skinMaterial", "skinMaterial"}, {"walk", "walkSpeed"}, {"run", "runSpeed"}});
    enemy.Set("_behaviour",
              Renamed(ai.Values(), {{"attack", "targetPlayer"}, {"explode", "Mine"}}));
    // The names cross over here: the old `shootRange` becomes `attack`, while the old
    // `attackRange` becomes `follow`.
    enemy.Set("_distance", Renamed(ai.Values(), {{"stop", "dontComeCloserRange"},
                                                 {"attack", "shootRange"},
                                                 {"follow", "attackRange"},
                                                 {"listen", "listenRange"}}));
    return enemy;
}

Value WeaponFromNumber(const ComponentProxy& pickup) {
    return Value::MapOf({{"weaponID", Encode(Decode<WeaponID>(pickup["weaponNumber"]))}});
}

void ConvertC10ToC16Enemy(Conversion& c) {
    c.Carry(1, 1, AgentSize);
    c.Carry(2, 3, EnemyFromAI);
    c.Carry(3, 6, [](const ComponentProxy& damage) {
        // One old number fills both members: hitPoints of 80 gives health 80 and maxHealth 80.
        return Renamed(damage.Values(), {{"health", "hitPoints"}, {"maxHealth", "hitPoints"}});
    });
    c.Carry(4, 5, [&c](const ComponentProxy& attack) {
        Value gun = Picked(attack.Values(), {"range", "fireRate", "burstShots", "force", "damage",
                                             "flashTime", "randomShots"});
        // The clip size changes its name, so bulletsPerClip 30 becomes maxBullets 30. It has to be
        // in the map before RevaluedWeapon receives it below.
        gun.Set("maxBullets", attack["bulletsPerClip"]);
        return Value::MapOf(
            {{"properties", EnemyExporterExtensionMethods::RevaluedWeapon(gun, c.old.name)}});
    });
    c.Move(5, 7);
}

void ConvertC18ToC18_1Enemy(Conversion& c) {
    // These entries keep their index from the old list to the new one. The transform at 0 is moved
    // by Convert.
    for (const std::size_t entry : {3, 4, 7}) c.Move(entry, entry);
}

/// Serves both styles: they differ only in the mesh at the end.
void ConvertC10ToC17AmmoPickup(Conversion& c) {
    c.Carry(2, 3, [](const ComponentProxy& pickup) {
        return Merge(WeaponFromNumber(pickup), Picked(pickup.Values(), {"ammoToAdd"}));
    });
}

void ConvertC10ToC17WeaponPickup(Conversion& c) {
    Log::Debug("C10 components length: {}", c.old.components.size());
    for (const ComponentDetails& entry : c.old.components) Log::Debug("{}", entry.ToString());
    Log::Debug("C10 components length: {}", c.fresh.components.size());
    c.Carry(2, 3, WeaponFromNumber);
}

/// The newer pick-up hangs a metre higher, as its template is turned and scaled.
void ConvertC17ToC18WeaponPickup(Conversion& c) {
    c.Carry(0, 0, [](const ComponentProxy& transform) {
        // A pick-up at height 2 ends at 3. Rotation and scale are left out of the map, and the
        // route turns keepsTransform off, so both stay as the template has them.
        return Value::MapOf({{"position", Encode(Decode<Vec3>(transform["position"]) + kUp)}});
    });
}

void ConvertC10toC16SpiderBot(Conversion& c) {
    // The old index comes first and the new one second: the size is read from entry 3 and written
    // to entry 1. Each call fills an entry of its own, so their order doesn't matter.
    c.Carry(3, 1, AgentSize);
    c.Carry(4, 4, EnemyFromAI);
    c.Move(2, 3);
    c.Move(1, 7);
}

void ConvertC16_3toC16SpiderBot(Conversion& c) {
    c.Carry(1, 1, AgentSize);
    c.Carry(4, 4, [](const ComponentProxy& enemy) {
        Value values = Picked(enemy.Values(), {"walk", "run", "_distance"});
        // The behaviour map is cut down to these two flags before it is set, so its other members
        // aren't carried over.
        values.Set("_behaviour", Picked(enemy["_behaviour"], {"attack", "explode"}));
        return values;
    });
    c.Move(7, 7);
}

void ConvertC10ToC16Barrel(Conversion& c) {
    constexpr int kBarrelHealth = 50;
    Log::Debug("Converting Barrels");
    c.Move(5, 5);
    c.Move(6, 6);
    // The health is a fixed 50 and isn't read from the old barrel. Without a snapshot here the
    // step is passed over silently, where Carry would warn.
    if (const auto& stats = c.fresh.components.at(7).proxy)
        stats->Set(Value::MapOf({{"maxHealth", kBarrelHealth}}));
}

// Its routes leave keepsTransform on, so Convert has already moved the transform and nothing
// remains to be done.
void KeepOnlyThePlace(Conversion&) {}

struct Route {
    RecognizedType from;
    RecognizedType to;
    void (*convert)(Conversion&);
    bool keepsTransform = true;
};

using enum RecognizedType;

// A pair needs a row of its own, as rows aren't chained: C10Enemy to C18Enemy finds no route,
// although C10Enemy to C16Enemy and C16Enemy to C18Enemy both exist.
constexpr Route kRoutes[] = {
    {C10Enemy, C16Enemy, ConvertC10ToC16Enemy},
    {C16Enemy, C18Enemy, ConvertC18ToC18_1Enemy},
    {C10AmmoPickup, C17AmmoPickup, ConvertC10ToC17AmmoPickup},
    {C10AmmoPickupStyle2, C17AmmoPickupStyle2, ConvertC10ToC17AmmoPickup},
    {C10WeaponPickup, C17WeaponPickup, ConvertC10ToC17WeaponPickup},
    {C17WeaponPickup, C18WeaponPickup, ConvertC17ToC18WeaponPickup, false},
    {C10SpiderBot, C16SpiderBot, ConvertC10toC16SpiderBot},
    {C18SpiderBot, C18_1SpiderBot, KeepOnlyThePlace},
    {C16SpiderBot, C18aSpiderBot, KeepOnlyThePlace},
    {C16_3SpiderBot, C16SpiderBot, ConvertC16_3toC16SpiderBot},
    {C10ExplosiveBarrel, C16ExplosiveBarrelType2, ConvertC10ToC16Barrel},
};

} // namespace

std::optional<GameObjectProxy> Converter::UpdateIfNeeded(const GameObjectProxy& snapshot,
                                                         Object& prefab) {
    if (GameObjectIdentifier::Identify(snapshot) == GameObjectIdentifier::Identify(prefab))
        return std::nullopt;
    // An empty result therefore has two meanings: the types already agree, or Convert found no
    // route and logged an error.
    return Convert(snapshot, GameObjectProxy(prefab));
}

std::optional<GameObjectProxy> Converter::Convert(const GameObjectProxy& old,
                                                  GameObjectProxy fresh) {
    const RecognizedType from = GameObjectIdentifier::Identify(old);
    const RecognizedType to = GameObjectIdentifier::Identify(fresh);
    const Route* route = std::ranges::find_if(
        kRoutes, [&](const Route& each) { return each.from == from && each.to == to; });
    if (route == std::end(kRoutes)) {
        Log::Error("Could not import object \"{0}\" (type: {1}) onto prefab type {2}", old.name,
                   NameOf(from), NameOf(to));
        return std::nullopt;
    }

    fresh.name = old.name;
    fresh.prefabDetails = old.prefabDetails;
    Conversion conversion{old, fresh};
    // The transform moves before the route's function runs, so that function could still overwrite
    // entry 0.
    if (route->keepsTransform) conversion.Move(0, 0);
    route->convert(conversion);
    return fresh;
}

} // namespace cubeburst
