#pragma once

namespace cubeburst {

/// Saves hold both the numbers and the names of these values: never reorder or rename them.
enum class WeaponID {
    Unarmed,
    // Melee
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
    // Bows
    DarkBow,
    FireBow,
    FreezeBow,
    GearBow,
    IceBow,
    PlasmaBow,
    RedBow,
    RedBlackBow,
    RedBlackBow2,
    SimpleBow,
    ThrowSpear,
    // Crossbows and mechanical launchers
    CrossbowKI350,
    DragonCharge,
    DualCrossbow,
    Musket,
    MedievalCannonAuto,
    MedievalCannon,
    RepeatingCrossbow,
    SimpleCrossbow,
    // Magic
    Fire,
    GreenSaber,
    MagicScepter,
    MagicStaff,
    Saber,
    ShamanStaff,
    // No category
    Unsorted,
    ArmySniper,
};

/// The category that a weapon's template declares. The ammunition pools go by their own lists.
enum class WeaponType { None, Melee, Bows, MechAndCrossbows, Magic };

enum class WeaponAttachType { None, Muzzle, Scope, TargetSystem, Other };

/// Known as `WeaponUpgrade::ID`; it stands here so that save keys need no more than this header.
enum class WeaponUpgradeID { None, Upgrade1, Upgrade2, Upgrade3 };

} // namespace cubeburst
