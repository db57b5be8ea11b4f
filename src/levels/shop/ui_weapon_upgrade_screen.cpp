/*
 * Runs the weapon shop, turning presses into purchases, upgrade switches and slot choices. A
 * selection in the carousel arrives through the page's event, and UpdateSelectedWeapon fills the
 * labels, buttons, upgrade slots and bars from it. Purchases go through Pay, which takes the cubes
 * or opens the popup; only then is the weapon changed and Refresh called. The screen is thus
 * redrawn from the balance and the weapon's own state. The popup adds to the same balance and
 * refreshes the shop as it closes.
 */
#include "levels/shop/ui_weapon_upgrade_screen.h"

#include <cctype>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frame/data.h"
#include "frame/locator.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/ui/menu/ui_menu.h"
#include "frame/ui/ui_manager.h"
#include "frame/utility/index_utility.h"
#include "levels/economy/block_currency.h"
#include "levels/results/weapon_image_swap.h"
#include "levels/shop/upgrade_slots.h"
#include "levels/shop/weapon_carousel.h"
#include "platform/analytics.h"
#include "platform/platform.h"
#include "player/input/ui_button.h"
#include "player/weapons/ammo_manager.h"
#include "player/weapons/weapon.h"
#include "services/rewarded_ads.h"

namespace cubeburst {
namespace {

constexpr int kTesterCubes = 100;

void Report(std::string_view event) {
    Platform::Current().analytics->Record(event, {});
}

/// "DarkBow" reads "Dark Bow".
std::string DisplayName(WeaponID id) {
    std::string spaced;
    // Starting from a space keeps the first capital from getting one in front. The characters are
    // unsigned because std::islower and std::isupper are undefined for negative values. A space
    // goes in only where a small letter meets a capital, so a run of capitals stays together.
    unsigned char last = ' ';
    for (const unsigned char letter : NameOf(id)) {
        if (std::islower(last) && std::isupper(letter)) spaced += ' ';
        spaced += static_cast<char>(last = letter);
    }
    return spaced;
}

/// In the order of the stat bars.
std::array<float, 5> BarValues(const WeaponValues& values) {
    // Both the values and their maxima pass through here, so this one order ties each number to
    // its slider. A change of order must be matched in statsSlider.
    return {static_cast<float>(values.damage), values.fireRate, values.range,
            static_cast<float>(values.canZoomNullOrOne),
            static_cast<float>(values.canLocateTarget)};
}

} // namespace

bool IsSoldInShop(const WeaponStats& stats) {
    return stats.upgrade.size() >= 2;
}

void PlayEffect(const Ref<Animator>& animator) {
    if (animator) animator->SetTrigger("Play");
}

COMPONENT(UIWeaponUpgradeScreen) {
    FIELDS(page, upgradeSlotManager, toggleUpgrade, weaponName, UICurrency, UIWeaponCost);
    FIELDS(closeButton, freeCubesButton, buyWeaponButton, LevelUnlockWeaponButton, plusButton,
           magicButton);
    FIELDS(buyWeaponAnimator, currencyAnimator, buySound, upgradeSound, equipSound, refusalSound,
           rewardedCubes, statsSlider, maxValues);
    FIELDS(equipButton, equippedButton, weaponHolders, slotButtons, slotColor, activeSlot);
    OPERATIONS(BuyWeapon, ToggleUpgrade, OpenPopup, SetActiveSlot, EquipWeaponOnSlot, FreeCubesAd,
               PlusButtonAd, GiveReward, AddCubes, AddCubesQuickly, RemoveCubes, Close);
}

void UIWeaponUpgradeScreen::OnCreate() {
    Locator::Add(*this);
}

// Every handler added here is taken off again in OnDisable, so a shop that is opened twice does
// not answer one press twice.
void UIWeaponUpgradeScreen::OnEnable() {
    Report("EnterWeaponUpgradeSystem");
    UpdateBlockCurrencyText();

    page->onWeaponSelected.Add(*this, &Self::UpdateSelectedWeapon);
    for (const auto& slot : toggleUpgrade) slot->onToggle.Add(*this, &Self::ToggleUpgrade);
    buyWeaponButton->up.Add(*this, &Self::BuyWeapon);
    closeButton->up.Add(*this, &Self::Close);
    plusButton->up.Add(*this, &Self::PlusButtonAd);
    magicButton->up.Add(*this, &Self::AddCubes);

    // The maxima are used as they stand, while SetSliders turns the fire rate round. The fireRate
    // in maxValues must therefore be the top of the reversed scale.
    const auto maxima = BarValues(maxValues);
    for (std::size_t bar = 0; bar < maxima.size(); ++bar) statsSlider[bar]->maxValue = maxima[bar];

    // Fills weaponSlots, which UpdateWeaponSlots then draws, so it has to come first.
    CheckFirstTimeEverWeapon();
    UpdateWeaponSlots();
    SetActiveButtonColor(activeSlot);
}

// References that are empty by now are skipped, whereas OnEnable takes all of them to be set.
void UIWeaponUpgradeScreen::OnDisable() {
    if (page) page->onWeaponSelected.Remove(*this);
    for (const auto& slot : toggleUpgrade) {
        if (slot) slot->onToggle.Remove(*this);
    }
    for (const auto& button : {buyWeaponButton, closeButton, plusButton, magicButton}) {
        if (button) button->up.Remove(*this);
    }
}

// Worked out anew each frame from the selection and the slots, so buying, equipping and browsing
// need not update these two buttons. At most one of them shows, and neither does for a weapon that
// is not owned. A weapon in either slot counts as equipped, whichever slot is active.
void UIWeaponUpgradeScreen::OnFrame() {
    const Ref<UIWeapon> weapon = page->Selected();
    const bool owned = weapon && weapon->Unlocked();
    const bool equipped = owned && std::ranges::count(weaponSlots, weapon->id) > 0;
    Switch(equipButton, owned && !equipped);
    Switch(equippedButton, equipped);
}

void UIWeaponUpgradeScreen::UpdateBlockCurrencyText() {
    SetText(UICurrency, std::to_string(BlockCurrency::Balance()));
}

void UIWeaponUpgradeScreen::Refresh() {
    UpdateBlockCurrencyText();
    if (const Ref<UIWeapon> weapon = page->Selected()) UpdateSelectedWeapon(*weapon);
}

// An owned weapon shows neither of the first two buttons. A locked one shows exactly one: the buy
// button if it is sold, or the level notice if it is not. A locked weapon with one upgrade, for
// example, gets the level notice.
void UIWeaponUpgradeScreen::UpdateSelectedWeapon(UIWeapon& weapon) {
    const bool sold = IsSoldInShop(*weapon.stats);
    Switch(buyWeaponButton, sold && !weapon.Unlocked());
    Switch(LevelUnlockWeaponButton, !sold && !weapon.Unlocked());
    SetText(weaponName, DisplayName(weapon.id));
    SetText(UIWeaponCost, std::to_string(weapon.stats->cost));
    for (const auto& slot : toggleUpgrade) ShowUpgrade(*slot, weapon);
    // Comes after the loop because it reads the filled and unlocked state, the title and the cost
    // that ShowUpgrade puts into the slots.
    upgradeSlotManager->CheckUnlockedSlots(weapon);
    SetSliders(weapon);
}

void UIWeaponUpgradeScreen::ShowUpgrade(UIUpgradeSlot& slot, const UIWeapon& weapon) {
    const WeaponUpgrade* upgrade = weapon.stats->GetUpgrade(slot.id());
    const WeaponAttachment* part = weapon.attachmentManager.GetFirst(slot.id());
    // A slot needs both a price and a part. If the weapon lacks either for this level, the slot is
    // emptied so that nothing of the previous weapon remains.
    if (!upgrade || !part) return slot.Clear();

    slot.Set(*part);
    slot.SetCost(upgrade->cost);
    slot.SetActiveCostAndIcon(!part->unlocked);
    // A balance equal to the cost is enough, as in Pay: 50 cubes buy an upgrade that costs 50.
    slot.playBuyable =
        weapon.Unlocked() && !part->unlocked && BlockCurrency::Balance() >= upgrade->cost;
    // Reads playBuyable before FXPlayBuyable clears it; in the other order an affordable upgrade
    // would be set as not interactable. A bought upgrade stays interactable whatever the balance,
    // since switching it costs nothing.
    slot.SetInteractable(slot.playBuyable || (weapon.Unlocked() && part->unlocked));
    slot.FXPlayBuyable();
}

void UIWeaponUpgradeScreen::SetSliders(const UIWeapon& weapon) {
    if (!weapon.stats->weapon()) return;
    WeaponValues values =
        weapon.stats->GetValues(weapon.stats->weapon()->values(), weapon.attachmentManager);
    // A value of 0.2 becomes 0.8, and 0.7 becomes 0.3. Only the local values are changed, not the
    // weapon's.
    values.fireRate = 1 - values.fireRate; // so that a faster weapon has a longer bar
    const auto shown = BarValues(values);
    for (std::size_t bar = 0; bar < shown.size(); ++bar) statsSlider[bar]->SetValue(shown[bar]);
}

Ref<UIUpgradeSlot> UIWeaponUpgradeScreen::GetToggleButton(WeaponUpgrade::ID level) const {
    const auto found =
        std::ranges::find(toggleUpgrade, level, [](const auto& slot) { return slot->id(); });
    return found == toggleUpgrade.end() ? nullptr : *found;
}

/// Takes the price, or else offers a video and answers false.
bool UIWeaponUpgradeScreen::Pay(int price) {
    // The balance is checked before anything is removed, so a false answer means that no cubes
    // were taken. Callers must then stop without changing the weapon. A price of 100 on a balance
    // of 100 is paid and leaves 0.
    if (BlockCurrency::Balance() < price) {
        Audio::PlayOneShot(refusalSound);
        OpenPopup();
        return false;
    }
    BlockCurrency::Remove(price);
    return true;
}

void UIWeaponUpgradeScreen::BuyWeapon() {
    const Ref<UIWeapon> weapon = page->Selected();
    // Pay has to stand last, because it takes the cubes as it answers. The tests before it end the
    // condition early, so a weapon that is owned or not sold is never charged for.
    if (!weapon || weapon->Unlocked() || !IsSoldInShop(*weapon->stats) || !Pay(weapon->stats->cost))
        return;
    weapon->Set(true);
    Data::LastWeapon(weapon->id);
    Refresh();
    PlayEffect(buyWeaponAnimator);
    Audio::PlayOneShot(buySound);
    Report("BuyWeaponWeaponUpgradeSystem");
}

void UIWeaponUpgradeScreen::BuyUpgrade(WeaponUpgrade::ID level, UIWeapon& weapon) {
    const WeaponUpgrade* upgrade = weapon.stats->GetUpgrade(level);
    if (!upgrade || !Pay(upgrade->cost)) return;
    // A bought upgrade is switched on at once. The slot itself is not told; Refresh reads the new
    // state from the weapon.
    weapon.SetAttachment(level, true, true);
    Refresh();
    if (const auto slot = GetToggleButton(level)) slot->FXPlayEquippable();
    Audio::PlayOneShot(upgradeSound);
    Report("BuyUpgradeWeaponUpgradeSystem");
}

// Serves both the slots and the manager's buy button. A locked weapon, or one without a part at
// this level, is left alone.
void UIWeaponUpgradeScreen::ToggleUpgrade(WeaponUpgrade::ID level, bool on) {
    const Ref<UIWeapon> weapon = page->Selected();
    const WeaponAttachment* part =
        weapon && weapon->Unlocked() ? weapon->attachmentManager.GetFirst(level) : nullptr;
    if (!part) return;
    // For an upgrade not yet bought, the wanted state is ignored, since buying switches it on
    // anyway.
    if (!part->unlocked) return BuyUpgrade(level, *weapon);
    weapon->SetAttachment(level, true, on);
    Refresh();
}

void UIWeaponUpgradeScreen::OpenPopup() {
    Switch(Finder::Get<UIWeaponUpgradePopup>(), true);
    Switch(freeCubesButton, false);
}

void UIWeaponUpgradeScreen::CheckFirstTimeEverWeapon() {
    // The presence of the key is the mark, not its value, so the 0 stored below still counts as a
    // visit. From then on the slots are read from AmmoManager.
    if (Preferences::HasKey(Pref::kWeaponSlotsFirstTime)) {
        for (int slot = 0; slot < std::ssize(weaponSlots); ++slot)
            weaponSlots[slot] = AmmoManager::HardGetWeaponSlot(slot);
        return;
    }
    Log::Debug("Resseting weapon slot 2 and 3");
    Preferences::SetInt(Pref::kWeaponSlotsFirstTime, 0);
    weaponSlots.fill(WeaponID::Unarmed);
}

void UIWeaponUpgradeScreen::UpdateWeaponSlots() {
    // An Unarmed slot hides its image. The icon is asked for in colour because EquipWeaponOnSlot
    // takes only owned weapons.
    for (std::size_t slot = 0; slot < weaponSlots.size(); ++slot)
        ShowWeapon(*weaponHolders[slot], weaponSlots[slot], true);
}

void UIWeaponUpgradeScreen::SetActiveSlot(int slot) {
    // A bad index is refused before it is stored, so the previous choice stays active.
    if (IndexUtility::OutOfBounds(weaponSlots, slot)) return;
    activeSlot = slot;
    SetActiveButtonColor(slot);
}

void UIWeaponUpgradeScreen::SetActiveButtonColor(int slot) {
    // With slot 1 active, button 0 gets slotColor[1] and button 1 gets slotColor[0].
    for (int index = 0; index < std::ssize(slotButtons); ++index)
        slotButtons[index]->color = slotColor[index == slot ? 0 : 1];
}

void UIWeaponUpgradeScreen::EquipWeaponOnSlot() {
    const Ref<UIWeapon> weapon = page->Selected();
    // The active slot is checked here as well, because it is also a field that content can set
    // without going through SetActiveSlot.
    if (!weapon || !weapon->Unlocked() || IndexUtility::OutOfBounds(weaponSlots, activeSlot))
        return;
    // The array feeds the icons and the equip buttons, while AmmoManager is what the next opening
    // reads. Both must be written or they drift apart.
    weaponSlots[activeSlot] = weapon->id;
    AmmoManager::HardSetWeaponSlot(activeSlot, weapon->id);
    UpdateWeaponSlots();
    Audio::PlayOneShot(equipSound);
}

void UIWeaponUpgradeScreen::FreeCubesAd() {
    Report("WeaponUpgradesFreeCubes");
}

void UIWeaponUpgradeScreen::PlusButtonAd() {
    Report("WeaponUpgradesPlusButton");
}

void UIWeaponUpgradeScreen::GiveReward() {
    BlockCurrency::Add(rewardedCubes);
    // A larger balance can bring upgrades within reach, so the slots are redrawn along with the
    // amount.
    Refresh();
    PlayEffect(currencyAnimator);
}

void UIWeaponUpgradeScreen::AddCubes() {
    BlockCurrency::Add(kTesterCubes);
    Refresh();
}

void UIWeaponUpgradeScreen::Close() {
    Switch(UIManager::instance, true);
    // InternalClose is static and finds the menu through the Locator, so the callback does not
    // need this screen to exist.
    UIManager::LoadScene(SceneName::kMenu, InternalClose);
}

void UIWeaponUpgradeScreen::InternalClose() {
    Switch(Locator::Get<UIMenu>(), true);
}

COMPONENT(UIWeaponUpgradePopup) {
    FIELDS(closeButton, rewardLabel, currencyAnimator);
    OPERATIONS(Close, ShowAd);
}

void UIWeaponUpgradePopup::OnEnable() {
    // Registering lets the back button close the popup through RemovePopup. OnDisable takes it off
    // again however the popup was closed.
    BackButton::AddPopup(*this);
    if (closeButton) closeButton->up.Add(*this, &Self::Close);
    if (const auto shop = Finder::Get<UIWeaponUpgradeScreen>())
        SetText(rewardLabel, fmt::format("+{}", shop->RewardedCubes()));
}

void UIWeaponUpgradePopup::OnDisable() {
    BackButton::RemovePopup(*this);
    if (closeButton) closeButton->up.Remove(*this);
}

void UIWeaponUpgradePopup::Close() {
    object().SetActive(false);
    if (const auto shop = Finder::Get<UIWeaponUpgradeScreen>()) shop->Refresh();
}

void UIWeaponUpgradePopup::ShowAd() {
    const auto shop = Finder::Get<UIWeaponUpgradeScreen>();
    if (!shop) return;
    Report("WeaponUpgradesFreeCubesPopUp");
    if (RewardedAds::instance) RewardedAds::instance->LoadRewarded();
    // Paid before Close, whose Refresh then shows the new balance. The payment does not depend on
    // a RewardedAds instance, but without a shop there is no amount to pay and the method has
    // already returned.
    BlockCurrency::Add(shop->RewardedCubes());
    Close();
    PlayEffect(currencyAnimator);
}

} // namespace cubeburst
