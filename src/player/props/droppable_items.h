#pragma once

#include "engine/prelude.h"
#include "player/weapons/weapon_ids.h"

namespace cubeburst {

/// The templates of what can be dropped. Item v of either enumeration stands at position v - 1.
struct DroppableItems {
    static constexpr const char* kDocument = "weapons/DroppableItems";
    /// The weapons' entries come from the catalogue, and are empty where it has none.
    static DroppableItems Load(const Value& document);

    std::vector<Ref<Object>> items, ammoItems;
};

/// A level's pool of drops. Whatever may drop something registers its template as it starts.
class DroppableItemsManager : public Component {
    DECLARE_COMPONENT(DroppableItemsManager, Component);

public:
    /// These match the weapon ids by name, not by number.
    enum class DroppableItem {
        Nothing,
        Bat,
        BlackSword,
        BlueSword,
        DualBlade,
        DualScythe,
        Hammer,
        Katana,
        Machete,
        Mangual,
        MetalSpear,
        RedSword,
        Scythe,
        Sword,
        DarkBow,
        FireBow,
        FreezeBow,
        GearBow,
        IceBow,
        PlasmaBow,
        RedBow,
        RedBlackBow2,
        RedBlackBow,
        SimpleBow,
        ThrowSpear,
        CrossbowKI350,
        DragonCharge,
        DualCrossbow,
        Musket,
        MedievalCannonAuto,
        MedievalCannon,
        RepeatingCrossbow,
        SimpleCrossbow,
        Fire,
        GreenSaber,
        MagicScepter,
        MagicStaff,
        Saber,
        ShamanStaff
    };
    enum class DroppableAmmoItem { Nothing, Melee, Bows, MechAndCrossbows, Magic };

    static constexpr int kNotRegistered = -1;

    std::vector<Ref<Object>> levelDropItems;
    /// One copy of each registered template, switched off, in the same order.
    std::vector<Ref<Object>> DropItems;
    /// The weapon ids by number, in the order that GetWeaponIndex counts them.
    std::vector<int> DroppableItemIndexes;

    DroppableItemsManager();

    static DroppableItem GetIDFromWeaponID(WeaponID id);
    /// 0 for an id that the table lacks.
    int GetWeaponIndex(WeaponID id) const;

    /// Registers a weapon's template, or with `weaponList` 0 an ammunition template. The answer is
    /// its position in `DropItems`, once the pool exists.
    int AddItem(int templatePosition, int weaponList);
    int AddWeapon(WeaponID id);
    void CreateItemsPool();
    /// Empty when the pool has no pick-up of that weapon.
    Ref<Object> PooledDrop(WeaponID id) const;

private:
    void OnCreate() override;
    void OnStart() override;

    Asset<DroppableItems> DroppablePrefabs;
};

/// Marks a dropped item.
class DroppableItemController : public Component {
    DECLARE_COMPONENT(DroppableItemController, Component);
};

} // namespace cubeburst
