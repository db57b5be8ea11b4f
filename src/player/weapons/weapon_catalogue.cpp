/*
 * Builds the list of weapon templates from content and works out how bought levels change a
 * weapon's values. Load fills the list and sorts it; the two index operators then look a template
 * up by its position or by its id, which can differ until Sort has lined them up. GetValues starts
 * from the values it is handed and adds the levels whose attachment is enabled, relying on the
 * operators of WeaponValues for the sums.
 */
#include "player/weapons/weapon_catalogue.h"

#include "frame/utility/index_utility.h"
#include "levels/level_table.h"
#include "player/weapons/weapon.h"
#include "player/weapons/weapon_attachments.h"

namespace cubeburst {
namespace {

ASSET(PlayerWeaponSettings, PlayerWeaponSettings::kDocument);
ASSET(WeaponSlots, "weapons/slots");
ASSET(WeaponsSortByType, "weapons/categories");

// Both ends are included, and a first id above the last gives an empty list. The ids must be
// consecutive numbers in the enum, since the loop counts through them.
std::vector<WeaponID> IdsBetween(WeaponID first, WeaponID last) {
    std::vector<WeaponID> ids;
    for (int id = static_cast<int>(first); id <= static_cast<int>(last); ++id)
        ids.push_back(static_cast<WeaponID>(id));
    return ids;
}

} // namespace

RECORD(WeaponValues) {
    FIELDS(damage, fireRate, range, fov, canZoomNullOrOne, canLocateTarget);
}

// A step lowers the fire rate while it raises damage and range: 0.5 with a step of 0.1 gives 0.4.
// The sights' values come from the left side, so a caller must copy the step's own.
WeaponValues WeaponValues::operator+(const WeaponValues& step) const {
    return {damage + step.damage, fireRate - step.fireRate, range + step.range, fov,
            canZoomNullOrOne,     canLocateTarget};
}

WeaponValues WeaponValues::operator-(const WeaponValues& step) const {
    return *this + WeaponValues{-step.damage, -step.fireRate, -step.range};
}

RECORD(WeaponUpgrade) {
    FIELDS(id, cost, values);
}

RECORD(WeaponStats) {
    FIELDS(_id, cost, _weapon, upgrade);
}

// The pointer leads into `upgrade`, so it holds only until that list changes.
const WeaponUpgrade* WeaponStats::GetUpgrade(WeaponUpgrade::ID level) const {
    const auto found = std::ranges::find(upgrade, level, &WeaponUpgrade::id);
    return found == upgrade.end() ? nullptr : &*found;
}

WeaponValues WeaponStats::GetValues(WeaponValues values,
                                    const WeaponAttachmentManager& attachments) const {
    for (const WeaponUpgrade& level : upgrade) {
        const WeaponAttachment* part = attachments.GetFirstEnable(level.id);
        if (!part) continue;
        values = values + level.values;
        // The kind of the attachment decides, not the level. Sights are replaced rather than
        // summed, so of several enabled scopes the last in the upgrade list sets the zoom.
        if (part->type() == WeaponAttachType::Scope) {
            values.fov = level.values.fov;
            values.canZoomNullOrOne = level.values.canZoomNullOrOne;
        } else if (part->type() == WeaponAttachType::TargetSystem) {
            values.canLocateTarget = level.values.canLocateTarget;
        }
    }
    return values;
}

PlayerWeaponSettings PlayerWeaponSettings::Load(const Value& document) {
    constexpr std::string_view kTemplates = "templates/";
    document.AllowKeys({"weapons"});
    PlayerWeaponSettings catalogue;
    catalogue.unlockables = LevelTable::Get()->Column(&LevelTable::Level::reward);
    const Value& folder = document["weapons"];
    // Nothing looks at the weapons' icons while they are read, so they are painted together.
    PaintingBatch icons;
    for (const std::string& name :
         Content::List(fmt::format("{}{}", kTemplates, folder.AsText()))) {
        // The listing's prefix is cut off first: "templates/guns/bow" becomes "guns/bow".
        const Ref<Weapon> weapon = Template(name.substr(kTemplates.size()), folder).Get<Weapon>();
        if (!weapon) folder.Fail(fmt::format("'{}' is not a weapon", name));
        catalogue.weapons.push_back(weapon);
    }
    icons.Finish();
    // False sorts before true, so a starting weapon with id 7 precedes another with id 2.
    std::ranges::stable_sort(catalogue.weapons, {}, [](const Ref<Weapon>& weapon) {
        return std::pair(!weapon->startedWeapon, weapon->id);
    });
    return catalogue;
}

Ref<Weapon> PlayerWeaponSettings::operator[](int index) const {
    return IndexUtility::OutOfBounds(weapons, index) ? nullptr : weapons[index];
}

Ref<Weapon> PlayerWeaponSettings::operator[](WeaponID id) const {
    return FirstWithId(weapons, id);
}

void PlayerWeaponSettings::Sort() {
    std::vector<Ref<Weapon>> sorted;
    // Looks up in the old list, which must stay whole until the loop ends. Ids 0, 1 and 5 give
    // three places: 0, 1 and an empty one, and 5 is lost.
    for (int id = 0; id < std::ssize(weapons); ++id)
        sorted.push_back((*this)[static_cast<WeaponID>(id)]);
    weapons = std::move(sorted);
}

RECORD(WeaponSlots) {
    FIELDS(weaponSlot);
}

RECORD(WeaponsSortByType) {
    FIELDS(meleeWeaponIDs, bowsWeaponIDs, mechAndCrossbowsWeaponIDs, magicWeaponIDs);
    FIELDS(ammoMelee, ammoBows, ammoMechAndCross, ammoMagic);
    FIELDS(maxAmmoMelee, maxAmmoBows, maxAmmoMechAndCross, maxAmmoMagic);
}

WeaponsSortByType::WeaponsSortByType()
    : meleeWeaponIDs(IdsBetween(WeaponID::Bat, WeaponID::Sword)),
      bowsWeaponIDs(IdsBetween(WeaponID::DarkBow, WeaponID::ThrowSpear)),
      mechAndCrossbowsWeaponIDs(IdsBetween(WeaponID::CrossbowKI350, WeaponID::SimpleCrossbow)),
      magicWeaponIDs(IdsBetween(WeaponID::Fire, WeaponID::ShamanStaff)) {
    meleeWeaponIDs.push_back(WeaponID::Unarmed);
}

// `fallback` doubles as the running result, and the loop runs on after a match. The test sees
// lower-case names, so it must compare with lower-case text.
WeaponID LastWeaponNamed(const std::function<bool(const std::string&)>& fits, WeaponID fallback) {
    for (const WeaponID id : IdsBetween(WeaponID::Unarmed, WeaponID::ArmySniper)) {
        if (fits(ToLower(NameOf(id)))) fallback = id;
    }
    return fallback;
}

} // namespace cubeburst
