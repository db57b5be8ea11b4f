#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"
#include "frame/back_button.h"
#include "player/weapons/weapon_catalogue.h"

namespace cubeburst {

class Animator;
class Image;
class Slider;
class Text;
class UIButton;
class UIUpgradeSlot;
class UIUpgradeSlotManager;
class UIWeapon;
class WeaponWorldSpacePage;

/// A weapon with fewer than two upgrades can only be won in a level.
bool IsSoldInShop(const WeaponStats& stats);
/// Starts one of the shop's flourishes, unless the reference is empty.
void PlayEffect(const Ref<Animator>& animator);

/// The shop in which cubes buy weapons and upgrades. Every change is saved at once.
class UIWeaponUpgradeScreen : public Component {
    DECLARE_COMPONENT(UIWeaponUpgradeScreen, Component);

public:
    /// What a video pays.
    int RewardedCubes() const { return rewardedCubes; }

    void UpdateSelectedWeapon(UIWeapon& weapon);
    void UpdateBlockCurrencyText();
    /// Shows the balance and the selected weapon as they are now.
    void Refresh();

    void BuyWeapon();
    /// Buys the upgrade, or if it is bought switches it.
    void ToggleUpgrade(WeaponUpgrade::ID level, bool on);
    void OpenPopup();

    void SetActiveSlot(int slot);
    void EquipWeaponOnSlot();

    void FreeCubesAd();
    void PlusButtonAd();
    void GiveReward();
    // For testers: each of them adds 100.
    void AddCubes();
    void AddCubesQuickly() { AddCubes(); }
    void RemoveCubes() { AddCubes(); }

    /// Leaves the shop for the menu.
    void Close();
    static void InternalClose();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    Ref<UIUpgradeSlot> GetToggleButton(WeaponUpgrade::ID level) const;
    void ShowUpgrade(UIUpgradeSlot& slot, const UIWeapon& weapon);
    void SetSliders(const UIWeapon& weapon);
    bool Pay(int price);
    void BuyUpgrade(WeaponUpgrade::ID level, UIWeapon& weapon);
    void CheckFirstTimeEverWeapon();
    void UpdateWeaponSlots();
    void SetActiveButtonColor(int slot);

    Ref<WeaponWorldSpacePage> page;
    Ref<UIUpgradeSlotManager> upgradeSlotManager;
    std::vector<Ref<UIUpgradeSlot>> toggleUpgrade;
    Ref<Text> weaponName, UICurrency, UIWeaponCost;
    Ref<UIButton> closeButton, freeCubesButton, buyWeaponButton, LevelUnlockWeaponButton,
        plusButton, magicButton;
    Ref<Animator> buyWeaponAnimator, currencyAnimator;
    Asset<Sound> buySound, upgradeSound, equipSound, refusalSound;
    int rewardedCubes = 0;

    /// Damage, fire rate, range, zoom and target lock.
    std::array<Ref<Slider>, 5> statsSlider;
    WeaponValues maxValues;

    Ref<Object> equipButton, equippedButton;
    std::array<Ref<Image>, 2> weaponHolders, slotButtons;
    std::array<Color, 2> slotColor; // of the chosen slot, and of the other
    std::array<WeaponID, 2> weaponSlots{};
    int activeSlot = 0;
};

/// Offers cubes for a video when the balance is too small.
class UIWeaponUpgradePopup : public Component, public IPopup {
    DECLARE_COMPONENT(UIWeaponUpgradePopup, Component);

public:
    void Close();
    /// Pays at once, without waiting for the video.
    void ShowAd();
    void RemovePopup() override { Close(); }

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<UIButton> closeButton;
    Ref<Text> rewardLabel;
    Ref<Animator> currencyAnimator;
};

} // namespace cubeburst
