/*
 * Keeps four ammunition counters and prints them on the HUD. GetAmmoType() finds a weapon id in
 * the category lists, PoolOf() turns the category into a counter with its maximum, and the
 * SetAmmo() overloads write through that and then refresh the slot labels. After a scene loads,
 * the counters are reset and a routine gathers the slots again once the HUD is there. Until it
 * finishes, weaponSlots is empty and a refresh changes no label.
 */
#include "player/weapons/ammo_manager.h"

#include "engine/ui/text.h"
#include "frame/locator.h"
#include "frame/preference_keys.h"
#include "frame/ui/ui_manager.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"

namespace cubeburst {
namespace {

constexpr std::string_view kSetSlots = "SetSlots";

bool IsPickUpSlot(const Ref<Object>& slot) {
    return slot && Contains(slot->name, "PickUp");
}

int SaturatedSum(int content, double amount) {
    // The double operand makes the whole sum a double, so two large ints do not overflow in the
    // addition.
    return TruncateToInt(content + amount);
}

} // namespace

COMPONENT(AmmoManager) {
    FIELDS(weaponsByType, meleeWeaponIDs, bowsWeaponIDs, mechAndCrossbowsWeaponIDs, magicWeaponIDs);
    FIELDS(initialAmmoMelee, initialAmmoBows, initialAmmoMechAndCross, initialAmmoMagic);
    FIELDS(ammoMelee, ammoBows, ammoMechAndCross, ammoMagic);
    FIELDS(maxAmmoMelee, maxAmmoBows, maxAmmoMechAndCross, maxAmmoMagic, weaponSlots);
    OPERATIONS(ResetAmmoValues, GetSlots, SetAmmoTextOnSlots);
}

void AmmoManager::OnCreate() {
    if (KeepFirstCopy(instance, *this)) SetWeaponTypes();
}

void AmmoManager::OnEnable() {
    Scenes::Loaded().Add(*this, [this](const SceneInfo&, LoadMode) {
        ResetAmmoValues();
        GetSlots();
    });
}

void AmmoManager::OnDisable() {
    Scenes::Loaded().Remove(*this);
}

void AmmoManager::SetWeaponTypes() {
    if (weaponsByType) TakeCategories(*weaponsByType);
    Log::Debug("Ammo manager, meleeWeaponID list {}", meleeWeaponIDs.size());
}

void AmmoManager::TakeCategories(const WeaponsSortByType& categories) {
    meleeWeaponIDs = categories.meleeWeaponIDs;
    bowsWeaponIDs = categories.bowsWeaponIDs;
    mechAndCrossbowsWeaponIDs = categories.mechAndCrossbowsWeaponIDs;
    magicWeaponIDs = categories.magicWeaponIDs;
}

AmmoManager::AmmoType AmmoManager::GetAmmoType(WeaponID id) const {
    // The lists are tried in this order, so an id that stands in two of them belongs to the first.
    if (std::ranges::count(meleeWeaponIDs, id) > 0) return AmmoType::Melee;
    if (std::ranges::count(bowsWeaponIDs, id) > 0) return AmmoType::Bows;
    if (std::ranges::count(mechAndCrossbowsWeaponIDs, id) > 0) return AmmoType::MechAndCrossbows;
    if (std::ranges::count(magicWeaponIDs, id) > 0) return AmmoType::Magic;
    return AmmoType::NoCategory;
}

bool AmmoManager::CompareWeaponType(WeaponID first, WeaponID second) const {
    const AmmoType type = GetAmmoType(first);
    // Two weapons without a category do not match, although their types are equal.
    return type != AmmoType::NoCategory && type == GetAmmoType(second);
}

std::optional<AmmoManager::Pool> AmmoManager::PoolOf(AmmoType type) {
    switch (type) {
    // The content refers to the member itself, so assigning through the returned Pool changes the
    // counter, while the maximum is a copy.
    case AmmoType::Melee: return Pool{ammoMelee, maxAmmoMelee};
    case AmmoType::Bows: return Pool{ammoBows, maxAmmoBows};
    case AmmoType::MechAndCrossbows: return Pool{ammoMechAndCross, maxAmmoMechAndCross};
    case AmmoType::Magic: return Pool{ammoMagic, maxAmmoMagic};
    default: return std::nullopt;
    }
}

DoubleInt AmmoManager::GetAmmo(WeaponID id) {
    // Bare hands read the melee pool here; SetAmmo() has no such case and goes by the lists alone.
    const auto pool = PoolOf(id == WeaponID::Unarmed ? AmmoType::Melee : GetAmmoType(id));
    return pool ? DoubleInt{pool->content, pool->maximum} : DoubleInt();
}

void AmmoManager::SetAmmo(WeaponID id, int amount) {
    // With 50 of 60 in the melee pool, adding 20 gives 60 and adding -80 gives 0.
    if (const auto pool = PoolOf(GetAmmoType(id)))
        pool->content = Clamp(SaturatedSum(pool->content, amount), 0, pool->maximum);
    SetAmmoTextOnSlots();
}

void AmmoManager::SetAmmo(AmmoType type, int amount) {
    if (const auto pool = PoolOf(type))
        pool->content = std::min(SaturatedSum(pool->content, amount), pool->maximum);
    SetAmmoTextOnSlots();
}

void AmmoManager::SetAmmo(WeaponID id, int amount, bool decrease) {
    // Taking 8 from 5 leaves 0. Without `decrease` the amount is stored as it is, even above the
    // maximum, and the next two-argument call on that pool brings it back within the maximum.
    if (const auto pool = PoolOf(GetAmmoType(id)))
        pool->content =
            decrease ? Clamp(SaturatedSum(pool->content, -1.0 * amount), 0, pool->maximum) : amount;
    SetAmmoTextOnSlots();
}

void AmmoManager::ResetAmmoValues() {
    ammoMelee = initialAmmoMelee;
    ammoBows = initialAmmoBows;
    ammoMechAndCross = initialAmmoMechAndCross;
    ammoMagic = initialAmmoMagic;
}

WeaponID AmmoManager::HardGetWeaponSlot(int slot) {
    return static_cast<WeaponID>(Preferences::GetInt(Pref::WeaponSlot(slot)));
}

void AmmoManager::HardSetWeaponSlot(int slot, WeaponID id) {
    Preferences::SetInt(Pref::WeaponSlot(slot), static_cast<int>(id));
}

void AmmoManager::GetSlots() {
    weaponSlots.clear();
    StopRoutine(kSetSlots); // an overlay's load follows its level's at once
    Start(kSetSlots, SetSlots());
}

Routine AmmoManager::SetSlots() {
    while (!UIManager::instance) co_await Seconds(1);
    const Ref<Transform> root = UIManager::instance->weaponSlotsRoot;
    co_await Seconds(1); // the HUD is still filling its slots
    // The root is tested after the wait, since the HUD may have gone in the meantime; the list
    // then stays empty.
    if (!root) co_return;
    weaponSlots = root->object().Children();
    std::erase_if(weaponSlots, [](const Ref<Object>& slot) { return !slot->IsActiveSelf(); });
}

void AmmoManager::SetAmmoTextOnSlots() {
    int carried = 0, pickedUp = 0;
    for (const Ref<Object>& slot : weaponSlots) {
        // The complement turns 0, 1, 2 into -1, -2, -3, so two carried slots followed by two
        // picked-up ones get 0, 1, -1, -2. The count moves before the null test, so an empty
        // reference still uses up a carried number.
        const int index = IsPickUpSlot(slot) ? ~pickedUp++ : carried++;
        if (!slot) continue;
        const Ref<Text> text = slot->GetInChildren<Text>();
        SetText(text, "0");
        if (Locator::Fetch(playerWeapons)) UpdateWeaponAmmoOnUI((*playerWeapons)[index], text);
    }
}

void AmmoManager::UpdateWeaponAmmoOnUI(const Ref<Weapon>& weapon, const Ref<Text>& text) {
    if (!weapon) return;
    int rounds = weapon->GetAmmo().a;
    // The clip in the hand has left the pool, but still counts for its category.
    const Ref<Weapon> inHand = playerWeapons ? playerWeapons->activeWeapon : nullptr;
    // With 12 in the pool and 8 in the clip of a bow in the hand, the slot of each carried bow
    // shows 20.
    if (inHand && CompareWeaponType(weapon->id, inHand->id)) rounds += inHand->bulletsLeft;
    SetText(text, std::to_string(isMeele(weapon->id) ? 1 : rounds));
}

} // namespace cubeburst
