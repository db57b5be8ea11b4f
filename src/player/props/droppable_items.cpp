/*
 * Turns the weapon catalogue into drop templates, and the templates a level registers into a pool
 * of inactive copies. AddItem and AddWeapon append to levelDropItems and return the position;
 * CreateItemsPool, called two seconds after the start, copies that list in order, so the same
 * position finds the copy in DropItems. Whatever is registered after that gets no copy. PooledDrop
 * then searches the copies by weapon id.
 */
#include "player/props/droppable_items.h"

#include <numeric>

#include "frame/utility/index_utility.h"
#include "player/props/weapon_pickup.h"
#include "player/weapons/weapon.h"

namespace cubeburst {
namespace {

using DroppableItem = DroppableItemsManager::DroppableItem;

ASSET(DroppableItems, DroppableItems::kDocument);

int PositionOf(DroppableItem item) {
    // Bat, with value 1, stands at 0. Nothing gives -1, which AddItem's bounds check has to turn
    // away.
    return static_cast<int>(item) - 1;
}

} // namespace

DroppableItems DroppableItems::Load(const Value& document) {
    document.AllowKeys({"catalogue", "ammoItems"});
    DroppableItems templates;
    templates.ammoItems = DecodeOr(document, "ammoItems", templates.ammoItems);
    // ShamanStaff is the last enumerator, with value 38, so there are 38 slots and its own is 37.
    // An item added after it needs this size raised.
    templates.items.resize(static_cast<std::size_t>(DroppableItem::ShamanStaff));
    const auto catalogue = Decode<Asset<PlayerWeaponSettings>>(document["catalogue"]);
    for (const Ref<Weapon>& weapon : catalogue->weapons) {
        const DroppableItem item = DroppableItemsManager::GetIDFromWeaponID(weapon->id);
        if (item != DroppableItem::Nothing)
            templates.items[PositionOf(item)] = weapon->weaponDropObj;
    }
    return templates;
}

COMPONENT(DroppableItemsManager) {
    FIELDS(levelDropItems, DropItems, DroppableItemIndexes);
    OPERATIONS(CreateItemsPool);
}

DroppableItemsManager::DroppableItemsManager()
    : DroppableItemIndexes(static_cast<std::size_t>(WeaponID::Unsorted)) {
    // Each id starts at its own number, so GetWeaponIndex returns the id itself until the table is
    // reordered.
    std::iota(DroppableItemIndexes.begin(), DroppableItemIndexes.end(), 0);
}

void DroppableItemsManager::OnCreate() {
    DroppablePrefabs = Asset<DroppableItems>::Load(DroppableItems::kDocument);
}

void DroppableItemsManager::OnStart() {
    CallAfter("CreateItemsPool", 2);
}

DroppableItem DroppableItemsManager::GetIDFromWeaponID(WeaponID id) {
    // Renaming an enumerator in just one of the two enumerations breaks the match and yields
    // Nothing.
    return EnumNamed<DroppableItem>(NameOf(id)).value_or(DroppableItem::Nothing);
}

int DroppableItemsManager::GetWeaponIndex(WeaponID id) const {
    const auto found = std::ranges::find(DroppableItemIndexes, static_cast<int>(id));
    return found == DroppableItemIndexes.end()
               ? 0
               : static_cast<int>(found - DroppableItemIndexes.begin());
}

int DroppableItemsManager::AddItem(int templatePosition, int weaponList) {
    const std::vector<Ref<Object>>& list =
        weaponList != 0 ? DroppablePrefabs->items : DroppablePrefabs->ammoItems;
    // A refused template adds no entry, so the positions already given out stay valid.
    if (IndexUtility::OutOfBounds(list, templatePosition) || !list[templatePosition])
        return kNotRegistered;
    // Registering a template twice makes two entries, and so two copies in the pool.
    levelDropItems.push_back(list[templatePosition]);
    return IndexUtility::Last(levelDropItems);
}

int DroppableItemsManager::AddWeapon(WeaponID id) {
    const DroppableItem item = GetIDFromWeaponID(id);
    Log::Debug("Drop int for {}: {}", NameOf(id), static_cast<int>(item));
    return AddItem(PositionOf(item), 1);
}

void DroppableItemsManager::CreateItemsPool() {
    for (const Ref<Object>& original : levelDropItems) {
        // An empty entry still takes a place, or the later copies would no longer match the
        // positions that AddItem returned.
        DropItems.push_back(original ? Instantiate(*original, {}, original->transform().Rotation())
                                     : nullptr);
        Switch(DropItems.back(), false);
    }
}

Ref<Object> DroppableItemsManager::PooledDrop(WeaponID id) const {
    for (const Ref<Object>& item : DropItems) {
        const Ref<WeaponPickupC17> pickup = item ? item->Get<WeaponPickupC17>() : nullptr;
        // An active copy counts as already in use, so one copy serves one drop until it is
        // switched off again.
        if (!pickup || item->IsActiveSelf()) continue;
        Log::Debug("Drop {} = {}", NameOf(pickup->weaponID), NameOf(id));
        if (pickup->weaponID == id) return item;
        Log::Debug("No weapon ID matches with the ID of the droped weapon");
    }
    return {};
}

COMPONENT(DroppableItemController) {}

} // namespace cubeburst
