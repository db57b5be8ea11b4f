/*
 * Keeps the HUD's row of weapon slots in step with the player's inventory, and swaps the crosshair
 * with the tap prompt. SetUpWeaponSlots starts a routine that waits for the inventory, adds the
 * pick-up slots behind the carried ones, then fills the first group and empties the second. Later
 * changes arrive through PickUpWeaponUpdate and ShowDropped, which work out a slot from the length
 * of weaponSlots. The slot, image and animation lists are matched by position, so they have to
 * grow together. In the tutorial the slots start hidden and are revealed one at a time.
 */
#include "frame/ui/hud/ui_game_play.h"

#include "engine/ui/control.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/locator.h"
#include "levels/guided/tutorial_manager.h"
#include "player/input/joystick.h"
#include "player/input/ui_button.h"
#include "player/weapons/ammo_manager.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"
#include "player/weapons/weapon_slots.h"

namespace cubeburst {
namespace {

/// These many slots show even when they hold nothing but the bare hands.
constexpr int kAlwaysShownSlots = 2;
/// Any slot number above 99 makes a weapon a carried one.
constexpr int kTutorialSlot = 103;

// An index outside the list, negative ones included, gives null, so callers can test the result
// instead of the range.
template <class T>
Ref<T> At(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? list[index] : nullptr;
}

} // namespace

RECORD(UIGamePlay::Normal) {
    FIELDS(cubePanel, crosshairs, tapIcon, tapLabel, tapSprite, swapSprite, noPickupSprite);
}

RECORD(UIGamePlay::Controls) {
    FIELDS(firePanel, fireButtonImage, joystick, pauseButtonGameObject);
}

COMPONENT(UIGamePlay) {
    FIELDS(isTutorial, crosshairsHit, crosshairsAim, prevButton, nextButton, popup, _normal,
           _controls, NumberOfPickUpWeapons, pickUpWeaponSlotToInstantiate, weaponSlots,
           weaponSlotsImages, emptySprite, emptySpriteBG);
    OPERATIONS(ActiveAllPopups, ChangeWeapon, SetUpForTutorial, ShowNextWeaponTutorial,
               FinishTutorial);
}

void UIGamePlay::ShowCrosshair(bool on) {
    Switch(tapIcon(), !on);
    Switch(tapLabel(), !on);
    Switch(crosshairs(), on);
}

void UIGamePlay::SetUpWeaponSlots() {
    // Stopping the earlier run keeps two fills from waiting side by side and both adding slots.
    slotSetUp.Stop();
    slotSetUp = Start(FillSlots());
}

Routine UIGamePlay::FillSlots() {
    while (!Locator::Contains<PlayerWeapons>()) co_await EndOfFrame();
    const Ref<PlayerWeapons> inventory = Locator::Get<PlayerWeapons>();
    // The inventory gets this HUD and the number of pick-up slots before any slot is filled. The
    // loop after it counts PickUpAnimation, so a repeated fill adds no further slots and merely
    // refreshes the existing ones.
    inventory->SetGameplayUI(*this, NumberOfPickUpWeapons);
    while (std::ssize(PickUpAnimation) < NumberOfPickUpWeapons) AddPickUpSlot();

    const int count = static_cast<int>(weaponSlots.size());
    // With ten slots of which two are for pick-ups, 0 to 7 show carried weapons and 8 and 9 are
    // emptied.
    for (int slot = 0; slot < count - NumberOfPickUpWeapons; ++slot) ShowCarried(slot, *inventory);
    for (int slot = count - NumberOfPickUpWeapons; slot < count; ++slot) EmptyPickUpSlot(slot);
}

// Clones the template beside the first slot, so weaponSlots must already hold one. The template
// needs two children, the weapon's image and then the animation, which starts switched off.
void UIGamePlay::AddPickUpSlot() {
    Log::Debug("UIGameplay first time");
    const Ref<Object> slot =
        Instantiate(*pickUpWeaponSlotToInstantiate, At(weaponSlots, 0)->object().Parent());
    weaponSlots.push_back(slot->Get<Button>());
    weaponSlotsImages.push_back(slot->Child(0)->Get<Image>());
    PickUpAnimation.push_back(slot->Child(1));
    Switch(slot->Child(1), false);
    // The size is read after the push, so the first pick-up button gets -1 and the second -2.
    // ShowDropped turns these negative numbers back into slots.
    slot->Get<UIPickUpButton>()->SetUp(-static_cast<int>(PickUpAnimation.size()));
}

void UIGamePlay::ShowCarried(int slot, const PlayerWeapons& inventory) {
    // Slots beyond the end of the inventory get null here and are switched off. Bare hands show in
    // slots 0 and 1 but hide any later slot.
    const Ref<Weapon> weapon = At(inventory.Weapons(), slot);
    Switch(weaponSlots[slot],
           weapon && (slot < kAlwaysShownSlots || weapon->id != WeaponID::Unarmed));
    if (weapon) ShowWeapon(slot, weapon->mySprite, weapon->id);
}

// Puts the empty picture back and makes the mark transparent, but leaves the button itself
// switched on. The slot must be a valid index, as it is not checked here.
void UIGamePlay::EmptyPickUpSlot(int slot) {
    const Ref<Button>& button = weaponSlots[slot];
    if (const auto image = At(weaponSlotsImages, slot)) image->sprite = emptySprite;
    if (const auto mark = button->GetInChildren<Text>(Search::IncludeInactive))
        mark->color = Color::clear;
    if (const auto reset = button->Get<ResetPickupWeaponSlot>()) {
        reset->numberOfWeaponsFromStoreActive = static_cast<int>(weaponSlots.size());
        reset->indexPosition = slot;
    }
}

void UIGamePlay::ShowWeapon(int slot, const Asset<Texture>& sprite, WeaponID id) {
    if (const auto image = At(weaponSlotsImages, slot)) {
        image->sprite = sprite ? sprite : emptySprite;
    } else {
        Log::Debug("weapon slot image not found");
    }
    // The slot's first text is the mark of a weapon that needs no ammunition.
    const Ref<Button> button = At(weaponSlots, slot);
    // Inactive children are searched too, so that the mark is also found when it is switched off.
    // Without an AmmoManager the weapon counts as one that uses ammunition, and the mark stays
    // transparent.
    const auto mark = button ? button->GetInChildren<Text>(Search::IncludeInactive) : nullptr;
    const bool melee = AmmoManager::instance && AmmoManager::instance->isMeele(id);
    if (mark) mark->color = melee ? Color::white : Color::clear;
}

void UIGamePlay::PickUpWeaponUpdate(const Asset<Texture>& sprite, int pickUpIndex, WeaponID id) {
    // Here pickUpIndex counts up from 0, unlike the buttons' negative numbers. With ten slots and
    // two for pick-ups, index 1 gives 10 + 1 - 2 = 9.
    const int slot = static_cast<int>(weaponSlots.size()) + pickUpIndex - NumberOfPickUpWeapons;
    Log::Debug("pickup slot image index {0}, pickup index {1}", slot, pickUpIndex);
    ShowWeapon(slot, sprite, id);
    // Switching it off first starts its animation anew.
    Switch(At(PickUpAnimation, pickUpIndex), false);
    Switch(At(PickUpAnimation, pickUpIndex), true);
}

void UIGamePlay::ShowDropped(int index) {
    const int carriedSlots = static_cast<int>(weaponSlots.size()) - NumberOfPickUpWeapons;
    // The complement maps -1 to 0 and -2 to 1, so with eight carried slots they empty slots 8 and
    // 9. An index of 8 or more changes nothing.
    if (index < 0)
        EmptyPickUpSlot(carriedSlots + ~index);
    else if (index < carriedSlots)
        Switch(weaponSlots[index], false);
}

void UIGamePlay::ChangeWeapon(int i) {
    // The tutorial hears of the switch before the inventory carries it out, and only while
    // isTutorial is set.
    if (const auto tutorial = Locator::Get<TutorialManager>(); tutorial && isTutorial)
        tutorial->WeaponSwitched(i);
    if (const auto inventory = Locator::Get<PlayerWeapons>()) inventory->SelectWeapon(i);
}

void UIGamePlay::SetUpForTutorial() {
    if (const auto inventory = Locator::Get<PlayerWeapons>()) {
        for (const WeaponID id :
             {WeaponID::ShamanStaff, WeaponID::Musket, WeaponID::SimpleCrossbow})
            inventory->SpawnWeapon(id, kTutorialSlot);
        // The weapons are spawned first so that this pass can give them their pictures too.
        // Inventory entries without a slot are passed over by ShowWeapon's own checks.
        for (int slot = 0; slot < inventory->Count(); ++slot) {
            if (const auto weapon = At(inventory->Weapons(), slot))
                ShowWeapon(slot, weapon->mySprite, weapon->id);
        }
    }
    // Hides every slot, pick-up slots included, even if there is no inventory yet.
    // ShowNextWeaponTutorial then switches them on singly. FillSlots shows carried slots again, so
    // a fill that runs later undoes the hiding.
    for (const Ref<Button>& button : weaponSlots) Switch(button, false);
    isTutorial = true;
}

void UIGamePlay::ShowNextWeaponTutorial(int n) {
    Switch(At(weaponSlots, n), true);
}

} // namespace cubeburst
