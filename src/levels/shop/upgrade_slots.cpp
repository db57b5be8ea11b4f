/*
 * Draws the shop's upgrade slots and offers the next upgrade to buy. The shop fills each slot from
 * a weapon's attachment or clears it, and the slot keeps a copy of that state for display only.
 * The manager then searches the slots and points a single buy button at the one it finds. That
 * button ends in the shop's ToggleUpgrade, as a press on a slot does, and the redraw that follows
 * brings the new state back here.
 */
#include "levels/shop/upgrade_slots.h"

#include "engine/animation/animator.h"
#include "engine/ui/control.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/locator.h"
#include "levels/shop/ui_weapon_upgrade_screen.h"
#include "levels/shop/weapon_carousel.h"
#include "player/input/ui_button.h"

namespace cubeburst {

RECORD(UIUpgradeSlot::Icon) {
    FIELDS(type, object);
}

COMPONENT(UIUpgradeSlot) {
    FIELDS(type, icon, titleLabel, costLabel, infoLabel, cubeIcon, image, spriteOn, spriteOff,
           animatorBuyable, animatorEquipped, unlocked, on);
    OPERATIONS(Toggle, BuyAndEquip, FXPlayBuyable, FXPlayEquippable);
}

std::string UIUpgradeSlot::TitleLabel() const {
    return titleLabel ? titleLabel->text : "";
}

std::string UIUpgradeSlot::CostLabel() const {
    return costLabel ? costLabel->text : "";
}

void UIUpgradeSlot::Set(const WeaponAttachment& attachment) {
    // The three flags come first because SetInfo and SetSprite read them.
    filled = true;
    unlocked = attachment.unlocked;
    on = attachment.on;
    SetIcon(attachment.type());
    SetText(titleLabel, NameOf(attachment.type()));
    SetInfo();
    SetSprite();
}

void UIUpgradeSlot::Clear() {
    filled = unlocked = on = false;
    SetIcon(WeaponAttachType::None);
    SetText(titleLabel, "");
    SetText(infoLabel, "");
    SetSprite();
    SetActiveCostAndIcon(false);
    SetInteractable(false);
}

void UIUpgradeSlot::SetInteractable(bool pressable) {
    // The slot's object must carry a Button, as the result is used without a check.
    Get<Button>()->interactable = pressable;
}

void UIUpgradeSlot::SetIcon(WeaponAttachType shown) {
    // Goes through all the icons, so the one shown before is switched off in the same pass.
    for (const Icon& each : icon) Switch(each.object, each.type == shown);
}

void UIUpgradeSlot::SetInfo() {
    // Until it is bought the slot shows the name of its level; after that it shows whether it is
    // on.
    SetText(infoLabel, !unlocked ? NameOf(type) : on ? "Equipped" : "Unequipped");
}

void UIUpgradeSlot::SetSprite() {
    if (image) image->sprite = on ? spriteOn : spriteOff;
}

void UIUpgradeSlot::SetCost(int cost) {
    SetText(costLabel, std::to_string(cost));
}

void UIUpgradeSlot::SetActiveCostAndIcon(bool shown) {
    Switch(costLabel, shown);
    Switch(cubeIcon, shown);
}

void UIUpgradeSlot::Toggle() {
    on = !on;
    SetInfo();
    SetSprite();
}

void UIUpgradeSlot::BuyAndEquip() {
    unlocked = true;
    playBuyable = false;
    // Toggle flips the state, so the slot ends up equipped only if it was off before.
    Toggle();
}

void UIUpgradeSlot::FXPlayBuyable() {
    // Reading the flag also clears it, so each time it is set the effect plays once at most.
    if (std::exchange(playBuyable, false)) PlayEffect(animatorBuyable);
}

void UIUpgradeSlot::FXPlayEquippable() {
    PlayEffect(animatorEquipped);
}

COMPONENT(UIUpgradeSlotManager) {
    FIELDS(slots, buyUpgradeButton, buyUpgradeButtonText, buyUpgradeButtonCostText);
}

void UIUpgradeSlotManager::CheckUnlockedSlots(const UIWeapon& weapon) {
    const bool sold = IsSoldInShop(*weapon.stats);
    for (const Ref<UIUpgradeSlot>& slot : slots) Switch(slot, sold);
    // Takes the first match in list order. If the slots are bought, unbought, bought, the second
    // is offered. Empty slots are passed over.
    const auto next = std::ranges::find_if(slots, [](const Ref<UIUpgradeSlot>& slot) {
        return slot->IsFilled() && !slot->Unlocked();
    });
    // The iterator is used only once it is known not to be the end. A locked weapon gets no offer,
    // since its upgrades cannot be bought before it is.
    if (sold && weapon.Unlocked() && next != slots.end()) {
        SetBuyUpgradeButton(**next);
    } else {
        Switch(buyUpgradeButton, false);
    }
}

void UIUpgradeSlotManager::SetBuyUpgradeButton(const UIUpgradeSlot& slot) {
    Switch(buyUpgradeButton, true);
    SetText(buyUpgradeButtonText, "Buy " + slot.TitleLabel());
    SetText(buyUpgradeButtonCostText, slot.CostLabel());
    // This runs on every redraw, so the old handler must go first. Otherwise handlers would pile
    // up and one press would ask for several upgrades.
    buyUpgradeButton->up.Clear();
    // The level is copied, so the handler does not hold on to the slot. The shop is looked up at
    // the press, and nothing happens if there is none.
    buyUpgradeButton->up.Add(*this, [level = slot.id()] {
        if (const auto shop = Finder::Get<UIWeaponUpgradeScreen>())
            shop->ToggleUpgrade(level, true);
    });
}

} // namespace cubeburst
