/*
 * Checks the weapon catalogue as data: its templates, ids, ammo types, drops and upgrades, and the
 * rules for sorting weapons, adding up upgrades and changing ammo pools. The first two tests go
 * through the real assets, so a new weapon must satisfy them too. The others build small weapons
 * or pools of their own, so that the expected numbers can be worked out by hand.
 */
#include "levels/level_table.h"
#include "player/props/droppable_items.h"
#include "player/props/weapon_pickup.h"
#include "player/weapons/weapon.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

using enum WeaponID;
using Level = WeaponUpgrade::ID;
using Catalogue = SceneTest;

TEST_F(Catalogue, EveryWeaponHasItsOwnNamePoolAndPickUp) {
    Load("- components: [{AmmoManager: {weaponsByType: weapons/categories}}]");
    const auto catalogue = Asset<PlayerWeaponSettings>::Load(PlayerWeaponSettings::kDocument);
    const auto drops = Asset<DroppableItems>::Load(DroppableItems::kDocument);
    ASSERT_EQ(catalogue->weapons.size(), 40);
    for (const Ref<Weapon>& weapon : catalogue->weapons) {
        SCOPED_TRACE(weapon->object().TemplateName());
        EXPECT_EQ(weapon->object().TemplateName(), "weapons/" + NameOf(weapon->id));
        EXPECT_EQ(NameOf(AmmoManager::instance->GetAmmoType(weapon->id)), NameOf(weapon->type));
        if (weapon->id == Unarmed) continue;
        EXPECT_EQ(weapon->weaponDropObj->Get<WeaponPickupC17>()->weaponID, weapon->id);
        const int item = static_cast<int>(DroppableItemsManager::GetIDFromWeaponID(weapon->id));
        // Item numbers start at one, with 0 for a weapon that has no item, so item 1 is found at
        // index 0.
        EXPECT_TRUE(item == 0 || drops->items.at(item - 1) == weapon->weaponDropObj);
    }
}

TEST_F(Catalogue, WhatNoLevelAwardsIsForSaleWithThreeUpgrades) {
    const auto catalogue = Asset<PlayerWeaponSettings>::Load(PlayerWeaponSettings::kDocument);
    const auto levels = LevelTable::Get();
    for (const Ref<Weapon>& weapon : catalogue->weapons) {
        SCOPED_TRACE(NameOf(weapon->id));
        if (weapon->id == Unarmed || weapon->id == ArmySniper) continue;
        const WeaponStats& stats = *weapon->stats;
        EXPECT_EQ(stats.weapon(), weapon);
        const bool prize = std::ranges::any_of(
            levels->levels, [&](const auto& level) { return level.reward == weapon->id; });
        // A weapon that a level awards has no upgrades, and any other must have exactly three.
        EXPECT_EQ(stats.upgrade.size(), prize ? 0 : 3);
        // Takes off what all the upgrades together save. The time left between two swings must
        // stay longer than the delay of the blow, or the next swing would begin before the last
        // one lands.
        float rate = weapon->fireRate();
        for (const WeaponUpgrade& upgrade : stats.upgrade) rate -= upgrade.values.fireRate;
        EXPECT_GT(rate, weapon->meleeSwingDelay);
    }
}

TEST_F(Catalogue, SortingPutsTemplatesAtTheirIdsAndDropsTheRest) {
    Load("[{components: [{Weapon: {id: BlueSword}}]}, {components: [{Weapon: {id: Unarmed}}]}, "
         "{components: [{Weapon: {id: Bat}}]}]");
    const std::vector<Ref<Weapon>> all = FindAll<Weapon>();
    PlayerWeaponSettings catalogue{all};
    catalogue.Sort();
    // The list keeps its length of three. Unarmed and Bat move to slots 0 and 1, slot 2 stays
    // empty, and BlueSword is dropped because its id lies past the end.
    EXPECT_EQ(catalogue.weapons, (std::vector<Ref<Weapon>>{all[1], all[2], {}}));
    EXPECT_FALSE(catalogue[BlueSword]);
}

TEST_F(Catalogue, UpgradesThatAreOnAddUpAndOnlyTheHighestScopeShows) {
    Load(R"(
      - name: Katana
        children: [{name: Low, active: false}, {name: Middle, active: false}, {name: High, active: false}]
        components:
          - Weapon:
              id: Katana
              attachmentManager:
                attachment:
                  - {_upgradeID: Upgrade1, _type: Scope, model: Low}
                  - {_upgradeID: Upgrade2, _type: Scope, model: Middle}
                  - {_upgradeID: Upgrade3, _type: Scope, model: High}
              stats:
                upgrade:
                  - {id: Upgrade1, values: {damage: 5, fireRate: 0.125, range: 10, fov: 40, canZoomNullOrOne: 1}}
                  - {id: Upgrade3, values: {damage: 7, fov: 30, canZoomNullOrOne: 1, canLocateTarget: 1}})");
    Weapon& weapon = *Find<Weapon>("Katana");
    WeaponAttachmentManager& parts = weapon.attachmentManager;
    const Weapon::Values plain{10, 0.5f, 50, 55};
    const auto shown = [&] {
        return std::array{parts.Get(0)->activeSelf(), parts.Get(1)->activeSelf(),
                          parts.Get(2)->activeSelf()};
    };

    for (const Level level : {Level::Upgrade1, Level::Upgrade2, Level::Upgrade3})
        parts.SetAttachment(level, true, true);
    EXPECT_EQ(shown(), (std::array{false, false, true}));
    // Damage, rate and range add up: 10 + 5 + 7 = 22, 0.5 - 0.125 = 0.375 and 50 + 10 = 60. The
    // field of view is replaced, here by the 30 of the highest scope.
    EXPECT_EQ(weapon.stats->GetValues(plain, parts), (Weapon::Values{22, 0.375f, 60, 30, 1, 0}));

    // Bought but switched off, the third scope gives way to the middle one. That one has no values
    // of its own, so damage falls to 10 + 5 and the view comes from the first, 40.
    parts.SetAttachment(Level::Upgrade3, true, false);
    EXPECT_EQ(shown(), (std::array{false, true, false}));
    EXPECT_EQ(weapon.stats->GetValues(plain, parts), (Weapon::Values{15, 0.375f, 60, 40, 1, 0}));
    EXPECT_EQ(Preferences::GetInt("Katana_Upgrade3_Scope_unlocked"), 1);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Preferences::GetInt("Katana_Upgrade3_Scope_on", -1), 0);
}

TEST_F(Catalogue, EachWayOfChangingAPoolKeepsItsOwnBounds) {
    Load("- components: [AmmoManager]");
    AmmoManager& pools = *AmmoManager::instance;
    // Every case starts from 10 arrows. A plain change by weapon is added and kept within 0 and
    // 40, even for the largest int, which must not overflow. A change by type has no lower bound,
    // 10 - 100 = -90, and passing false sets the number as it is, beyond the limit. The musket
    // draws on another pool and leaves this one alone.
    const std::pair<std::function<void()>, int> cases[] = {
        {[&] { pools.SetAmmo(RedBow, 15, true); }, 0},
        {[&] { pools.SetAmmo(RedBow, 50); }, 40},
        {[&] { pools.SetAmmo(RedBow, std::numeric_limits<int>::max()); }, 40},
        {[&] { pools.SetAmmo(RedBow, -100); }, 0},
        {[&] { pools.SetAmmo(AmmoManager::AmmoType::Bows, -100); }, -90},
        {[&] { pools.SetAmmo(RedBow, 70, false); }, 70},
        {[&] { pools.SetAmmo(Musket, 5); }, 10},
        {[&] { Load("[]"); }, 20},
    };
    for (const auto& [change, expected] : cases) {
        pools.ammoBows = 10;
        change();
        // Changes go through RedBow and are read through SimpleBow, which shows that both share
        // one pool. The manager outlives the load of an empty scene, which sets the pool to 20.
        EXPECT_EQ(pools.GetAmmo(SimpleBow), (DoubleInt{expected, 40}));
    }
    EXPECT_EQ(pools.GetAmmo(ArmySniper), DoubleInt());
    // Two weapons without a pool must not count as sharing one.
    EXPECT_FALSE(pools.CompareWeaponType(Unsorted, ArmySniper));
}

} // namespace
} // namespace cubeburst
