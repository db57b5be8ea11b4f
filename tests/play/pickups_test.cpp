/*
 * Checks which weapons the player carries and what pick-ups do when taken, refused, dropped or
 * used twice. Carrying adds two helpers to the armed fixture: one turns weapon lists into names,
 * the other walks the player over an item. The tests prepare saved slots or ammunition pools,
 * enter an arena and then compare the inventory, the pools and the objects left in the scene.
 * Equip slots must be set before entering, because the hands are filled from them on entry.
 */
#include "frame/data.h"
#include "frame/ui/ui_manager.h"
#include "player/props/droppable_items.h"
#include "player/props/pickups.h"
#include "player/props/weapon_pickup.h"
#include "support/armed_test.h"

namespace cubeburst {
namespace {

using enum WeaponID;
using testing::ElementsAre;

class Carrying : public ArmedTest {
protected:
    // An empty slot holds a null weapon and becomes an empty string, so a comparison also shows
    // the position of gaps.
    static std::vector<std::string> Names(const std::vector<Ref<Weapon>>& weapons) {
        std::vector<std::string> names;
        for (const Ref<Weapon>& weapon : weapons) names.push_back(weapon ? NameOf(weapon->id) : "");
        return names;
    }

    /// Steps away and walks back onto it.
    void Touch(const Object& item) {
        // The position is copied first, since the item may vanish as soon as it is touched.
        // Starting three units back makes the player enter its trigger afresh, even if it was
        // already standing there.
        const Vec3 place = item.transform().Position();
        StandAt(place - 3.f * kForward);
        Steer({0, 1});
        Step(1);
        Steer({});
    }
};

TEST_F(Carrying, PurchasesJoinTheHandsAndTheBowOnlyThroughTheEquipSlots) {
    Data::WeaponUnlocked(Sword, true);
    Data::WeaponUnlocked(Musket, true);
    // 777 stands for a saved id without a weapon behind it. The slot must be skipped without
    // leaving a gap in the list, and the sword, unlocked but on no slot, must stay out too.
    AmmoManager::HardSetWeaponSlot(0, static_cast<WeaponID>(777));
    AmmoManager::HardSetWeaponSlot(1, Musket);
    Enter();
    EXPECT_THAT(Names(Inventory().weapons), ElementsAre("Unarmed", "SimpleBow", "Musket"));
    EXPECT_EQ(Pools().weaponSlots.size(), 5);

    PlayArena({}, Controls::Keys, "Tutorial");
    EXPECT_THAT(Names(Inventory().weapons), ElementsAre("Unarmed"));
}

TEST_F(Carrying, AStartingWeaponEquippedOnASlotIsCarriedOnce) {
    // The bow is handed out at the start anyway, so having it on a slot as well must not list it
    // twice.
    AmmoManager::HardSetWeaponSlot(0, SimpleBow);
    AmmoManager::HardSetWeaponSlot(1, Musket);
    Enter();
    EXPECT_THAT(Names(Inventory().weapons), ElementsAre("Unarmed", "SimpleBow", "Musket"));
}

TEST_F(Carrying, TheWheelGoesRoundEveryWeaponAndSkipsADroppedOne) {
    Enter();
    PickUp(Sword);
    // The button is held for two frames so that the press is seen, then released so that the next
    // call counts as a new press. The wait lets the switch finish before the hand is read.
    const auto scroll = [&] {
        Drive("pad rightshoulder 1");
        StepFrames(2);
        Drive("pad rightshoulder 0");
        Step(kSwitchTime);
        return InHand().id;
    };
    EXPECT_EQ(scroll(), Unarmed);
    EXPECT_EQ(scroll(), SimpleBow);
    TapKey("Backspace");
    Step(kSwitchTime);
    EXPECT_FALSE(Find("Slot 2")->IsActive());
    // Slot 2 is empty after the drop, so its key must not bring the bow back. The next scroll then
    // passes over the gap to the sword.
    TapKey("2");
    EXPECT_EQ(scroll(), Sword);
    EXPECT_EQ(scroll(), Unarmed);
}

TEST_F(Carrying, ADroppedWeaponComesBackAfterASecondWithTheClipItHad) {
    Enter();
    PickUp(SimpleCrossbow);
    Shoot(2);
    TapKey("Backspace");
    const Ref<WeaponPickupC17> drop = FindFirst<WeaponPickupC17>();
    // Taken in the same moment it was dropped, the weapon must refuse; otherwise the player, still
    // beside it, would pick it up again at once.
    drop->PickUpItem();
    Step(1.5);
    EXPECT_EQ(InHand().id, Unarmed);
    EXPECT_THAT(Names(Inventory().pickUpWeapons), ElementsAre("", ""));
    EXPECT_NEAR(drop->transform().Position().y, 0, 0.05);
    EXPECT_GT(drop->transform().Position().z, 3);

    Touch(drop->object());
    Step(kSwitchTime);
    // Two shots were fired before the drop, and the clip still lacks them. A refilled clip would
    // show that the drop lost its state.
    EXPECT_EQ(AmmoText(), "AMMO: 4/20");
    // ~0 is -1, which cannot be an index into the carried weapons. The first pick-up slot is thus
    // told apart from carried weapon 0.
    EXPECT_EQ(Inventory().currentWeaponIndex, ~0);
}

TEST_F(Carrying, ALevelsPoolHoldsASpareForEachPlacedWeapon) {
    Enter("- {name: Placed, template: pickups/weapon, position: [9, 0, 0], with: {id: Sword}}");
    // The spare is created inactive along with the level. Dropping the sword must switch on this
    // very object, and the placed one must be gone, so exactly one pick-up remains.
    const Ref<Object> spare = FindFirst<DroppableItemsManager>()->DropItems.at(0);
    EXPECT_FALSE(spare->IsActive());
    Find<Pickup>("Placed")->PickUpItem();
    Step(kSwitchTime);
    TapKey("Backspace");
    EXPECT_THAT(FindAll<Pickup>(), ElementsAre(spare->Get<Pickup>()));
}

TEST_F(Carrying, AWeaponDroppedAtAWallStaysOnThisSide) {
    // The wall spans z 1 to 2, while a drop in the open lands beyond z 3. A drop at z below 1 was
    // therefore stopped in front of it.
    Enter(
        "- {layer: World, position: [0, 2, 1.5], components: [{BoxCollider: {size: [8, 4, 1]}}]}");
    PickUp(Sword);
    TapKey("Backspace");
    EXPECT_LT(FindFirst<WeaponPickupC17>()->transform().Position().z, 1);
}

TEST_F(Carrying, FullSlotsGiveUpTheWeaponInHandOrElseTheEmptiest) {
    Enter();
    PickUp(Musket);
    PickUp(ShamanStaff);
    Pools().ammoMechAndCross = 1;
    // Both pick-up slots are taken and the staff is in hand, so the sword replaces the staff even
    // though the musket is in the first slot.
    EXPECT_EQ(PickUp(Sword).id, Sword);
    EXPECT_THAT(Names(Inventory().pickUpWeapons), ElementsAre("Musket", "Sword"));

    // With a carried weapon in hand there is no pick-up to swap directly. The musket then makes
    // room and the sword stays; both weapons given up lie on the ground.
    TapKey("1");
    Step(kSwitchTime);
    EXPECT_EQ(PickUp(SimpleCrossbow).id, SimpleCrossbow);
    EXPECT_THAT(Names(Inventory().pickUpWeapons), ElementsAre("SimpleCrossbow", "Sword"));
    EXPECT_EQ(FindAll<WeaponPickupC17>().size(), 2);
}

TEST_F(Carrying, WhatIsRefusedStaysAndCanBeTakenLater) {
    Enter(R"(
      - {name: Health, template: pickups/health, position: [10, 0, 0]}
      - {name: Ammo, template: pickups/ammo, position: [20, 0, 0]}
      - {name: Suit, template: pickups/suit, position: [30, 0, 0]})");
    const std::vector items{Find("Health"), Find("Ammo"), Find("Suit")};
    Player().hitPoints = Player().maximumHitPoints;
    Pools().ammoBows = 40;
    // With health and bow ammunition full, and the suit refused as well, walking over the items
    // must leave them in place. The second round can only succeed if they are still there.
    for (const Ref<Object>& item : items) Touch(*item);
    EXPECT_FALSE(UIManager::instance->ArmorUIBar->IsActive());

    Player().hitPoints = 10;
    Pools().ammoBows = 35;
    for (const Ref<Object>& item : items) Touch(*item);
    EXPECT_EQ(Player().hitPoints, 10 + 40 + 60);
    EXPECT_EQ(Pools().ammoBows, 40);
    EXPECT_EQ(Walker().walkSpeed, 5);
    EXPECT_THAT(Texts(), testing::Contains("AP: 100"));
    EXPECT_FALSE(FindFirst<Pickup>());
}

TEST_F(Carrying, FoodAndDrinkEaseOnlyANeedThePlayerFeelsAndHealALittle) {
    Enter(R"(
      - {name: Food, template: pickups/food, position: [10, 0, 0]}
      - {name: Drink, template: pickups/drink, position: [20, 0, 0]})");
    const auto offer = [this] {
        // The message is sent directly, so the answer depends only on the player's needs and not
        // on distance or aim.
        for (const char* item : {"Food", "Drink"}) Find(item)->Send("PickUpItem");
        StepFrames();
    };
    Player().hitPoints = 50;
    offer();
    EXPECT_EQ(Player().hitPoints, 50);
    EXPECT_EQ(FindAll<Pickup>().size(), 2);

    // High points mean a strong need. Food lowers hunger from 10 to 0, drink lowers thirst from 40
    // by 15 to 25, and together they heal 10.
    Player().usePlayerHunger = Player().usePlayerThirst = true;
    Player().hungerPoints = 10;
    Player().thirstPoints = 40;
    offer();
    EXPECT_EQ(Player().hungerPoints, 0);
    EXPECT_EQ(Player().thirstPoints, 25);
    EXPECT_EQ(Player().hitPoints, 60);
    EXPECT_FALSE(FindFirst<Pickup>());
}

TEST_F(Carrying, NoPickUpPaysTwice) {
    Enter(R"(
      - {template: pickups/gold, position: [10, 0, 0]}
      - {template: pickups/mana, position: [20, 0, 0], with: {amount: 3}}
      - {template: pickups/ammo, position: [30, 0, 0], with: {id: Musket, amount: 7}}
      - {template: pickups/weapon, position: [40, 0, 0], with: {id: SimpleBow}})");
    for (const Ref<Pickup>& item : FindAll<Pickup>()) {
        // No frame passes between the two messages, so the item is still reachable for the second
        // one and must itself remember that it was taken. Three mana paid twice would give 26
        // instead of 23.
        for (int press = 0; press < 2; ++press) item->object().Send("PickUpItem");
    }
    EXPECT_EQ(Preferences::GetInt("Currency"), 1);
    EXPECT_EQ(Pools().ammoMagic, 23);
    EXPECT_EQ(Preferences::GetInt("Musket"), 7);
    EXPECT_EQ(Pools().ammoBows, 21);
}

TEST_F(Carrying, TheUseKeyTakesASpawnedWeaponWhichThenComesBack) {
    Enter("- {template: pickups/weapon_spawn, position: [0, 0, 1.6], with: {id: Musket, seconds: "
          "3}}");
    Look({0, -0.6f, 1});
    Step(0.2);
    Tap("Use");
    // The spawn is set to three seconds: after 2.5 the place is still empty, and after 3.5 the
    // weapon is back.
    Step(2.5);
    EXPECT_EQ(AmmoText(), "AMMO: 4/20");
    EXPECT_FALSE(FindFirst<WeaponPickupC17>());
    Step(1);
    EXPECT_TRUE(FindFirst<WeaponPickupC17>());
}

} // namespace
} // namespace cubeburst
