#pragma once

#include "engine/prelude.h"
#include "engine/render/texture.h"
#include "player/weapons/weapon_ids.h"

namespace cubeburst {

class Animator;
class Image;
class Text;
class UIButton;
class UIWeapon;
struct WeaponAttachment;

/// The button of one upgrade level. A press asks to buy it, or to switch it on or off; the shop's
/// answer sets what it shows.
class UIUpgradeSlot : public Component {
    DECLARE_COMPONENT(UIUpgradeSlot, Component);

public:
    struct Icon {
        DECLARE_RECORD(Icon);

        WeaponAttachType type = WeaponAttachType::None;
        Ref<Object> object;
    };

    Event<WeaponUpgradeID, bool> onToggle;
    /// Lets FXPlayBuyable play once.
    bool playBuyable = true;

    WeaponUpgradeID id() const { return type; }
    bool On() const { return on; }
    bool Unlocked() const { return unlocked; }
    /// Whether the weapon on show has an upgrade for it.
    bool IsFilled() const { return filled; }
    std::string TitleLabel() const;
    std::string CostLabel() const;

    void Set(const WeaponAttachment& attachment);
    void Clear();
    void SetInteractable(bool pressable);
    void SetIcon(WeaponAttachType shown);
    void SetCost(int cost);
    void SetActiveCostAndIcon(bool shown);
    // These two change only what the slot shows.
    void Toggle();
    void BuyAndEquip();
    void FXPlayBuyable();
    void FXPlayEquippable();

private:
    void OnPointerClick(const PointerEvent&) override { onToggle(type, !on); }
    void SetInfo();
    void SetSprite();

    WeaponUpgradeID type = WeaponUpgradeID::None;
    std::vector<Icon> icon;
    Ref<Text> titleLabel, costLabel, infoLabel;
    Ref<Image> cubeIcon, image;
    Asset<Texture> spriteOn, spriteOff;
    Ref<Animator> animatorBuyable, animatorEquipped;

    bool filled = false;
    bool unlocked = false; // bought
    bool on = false;
};

/// Runs the button that offers the first upgrade not yet bought.
class UIUpgradeSlotManager : public Component {
    DECLARE_COMPONENT(UIUpgradeSlotManager, Component);

public:
    void CheckUnlockedSlots(const UIWeapon& weapon);
    void SetBuyUpgradeButton(const UIUpgradeSlot& slot);

private:
    std::vector<Ref<UIUpgradeSlot>> slots; // in the order of offering
    Ref<UIButton> buyUpgradeButton;
    Ref<Text> buyUpgradeButtonText, buyUpgradeButtonCostText;
};

} // namespace cubeburst
