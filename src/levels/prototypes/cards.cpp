#include "levels/prototypes/cards.h"

#include "engine/ui/control.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/layouts.h"
#include "engine/ui/text.h"
#include "levels/prototypes/card_popups.h"

namespace cubeburst {

ASSET(CardUIData, "cards/");

RECORD(CardUIData) {
    FIELDS(CType, Description, Image, Amount, Cost, BackgroundColor, ID, Level, WeaponType);
}
RECORD(AmmoCardUIData) {
    FIELDS(Type, Image, Amount, BackgroundColor);
}
RECORD(GearCardUIData) {
    FIELDS(GearImage, Effect, Cost, Amount, BackgroundColor);
}

COMPONENT(CardUI) {
    FIELDS(SkinData);
    OPERATIONS(OnSkinUI);
}
COMPONENT(AmmoCardUI) {
    FIELDS(ammoDescription, ammoAmount, ammoImage, ammoBackgroundColor);
}
COMPONENT(CurrencyCardUI) {
    FIELDS(description, amount, cost, gearBackgroundColor);
}
COMPONENT(GearCardUI) {
    FIELDS(gearEffect, gearAmount, gearCost, gearImage, gearBackgroundColor);
}
COMPONENT(ShardCardUI) {
    FIELDS(description, amount, cost, image, backgroundColor);
}
COMPONENT(WeaponCardUI) {
    FIELDS(rarityImage, weaponImage, levelText, magsText);
}
COMPONENT(WeaponCardController) {}

void CardUI::Fill(const Ref<Text>& description, const Ref<Text>& amount, const Ref<Text>& cost,
                  const Ref<Image>& picture, const Ref<Image>& background) const {
    if (!SkinData) return;
    SetText(description, SkinData->Description);
    SetText(amount, std::to_string(SkinData->Amount));
    SetText(cost, fmt::format("{}", SkinData->Cost));
    if (picture) picture->sprite = SkinData->Image;
    if (background) background->color = SkinData->BackgroundColor;
}

void WeaponCardUI::OnSkinUI() {
    Fill({}, magsText, {}, weaponImage, rarityImage);
    if (SkinData) SetText(levelText, std::to_string(SkinData->Level));
}

COMPONENT(CardFunctionality) {
    FIELDS(popUpController, popUps);
    OPERATIONS(OpenPopupWindow);
}

void CardFunctionality::OnEnable() {
    data = Get<CardUI>();
    cardButton = Get<Button>();
    cardButton->onClick.Add(*this, &CardFunctionality::OpenPopupWindow);
}

void CardFunctionality::OnDisable() {
    RemoveClickActions(*this, {cardButton});
}

void CardFunctionality::OpenPopupWindow() {
    if (!data->SkinData || !popUpController) return;
    const CardUIData::CardType type = data->SkinData->CType;
    const bool isWeapon = type == CardUIData::CardType::WEAPON;
    const std::size_t index = type == CardUIData::CardType::AMMO ? 0 : isWeapon ? 1 : 2;
    if (index >= popUps.size() || !popUps[index]) return;
    popUpController->OpenPopUp(*popUps[index]);
    if (isWeapon) popUps[index]->Get<WeaponPopUpUI>()->FillInfo(data->SkinData);
}

COMPONENT(CollectionsController) {
    FIELDS(container, weaponCard, shardCard, ammoCard, gearCard, currencyCard, popUps,
           popUpController);
    FIELDS(weaponsData, shardData, ammoData, gearData, gemData, goldData, specialOfferData);
}

float CollectionsController::PageWidth() const {
    return std::abs(Get<LayoutRect>()->Size().x);
}

Ref<Object> CollectionsController::CreatePanel(const Ref<Object>& panel, int count) const {
    const Ref<GridLayout> grid = panel->Get<GridLayout>();
    if (!grid) return {};
    grid->columns = count == 2 || count == 4 ? 2 : 3;
    const int rows = (std::max(count, 1) + grid->columns - 1) / grid->columns;
    grid->cellSize = glm::abs(
        Vec2(PageWidth() / static_cast<float>(grid->columns) - grid->spacing.x, grid->cellSize.y));
    panel->Get<LayoutRect>()->SetSize(
        {PageWidth(), std::abs(grid->spacing.y + static_cast<float>(rows) * grid->cellSize.y)});
    return panel;
}

void CollectionsController::PopulateSection(const Ref<Object>& card, const Cards& data,
                                            bool clearPanel) {
    if (!card || data.empty()) return;
    for (const Ref<Object>& old : clearPanel ? object().Children() : std::vector<Ref<Object>>()) {
        old->SetActive(false);
        old->Destroy();
    }

    const Ref<Object> panel = Instantiate(*container, &object());
    CreatePanel(panel, static_cast<int>(data.size()));
    panel->SetActive(false); // the cards fill themselves when it comes on again
    for (const Asset<CardUIData>& entry : data) {
        const Ref<Object> copy = Instantiate(*card, panel);
        copy->Get<CardUI>()->SkinData = entry;
        copy->Get<CardFunctionality>()->popUps = popUps;
        copy->Get<CardFunctionality>()->popUpController = popUpController;
    }
    panel->SetActive(true);
}

COMPONENT(ShopCollectionController) {
    FIELDS(banner);
    OPERATIONS(CreateBanner);
}

void ShopCollectionController::OnEnable() {
    const auto addSection = [this](const char* title, const Ref<Object>& card, const Cards& data) {
        CreateBanner(title);
        PopulateSection(card, data, false);
    };
    addSection("Shard Shop", shardCard, shardData);
    addSection("Ammo Shop", ammoCard, ammoData);
    addSection("Gear Shop", gearCard, gearData);
    addSection("Gems Shop", currencyCard, gemData);
    addSection("Gold Shop", currencyCard, goldData);
}

void ShopCollectionController::CreateBanner(const std::string& text) {
    constexpr float kHeight = 150;
    const Ref<Object> copy = Instantiate(*banner, &object());
    const Ref<LayoutRect> rect = copy->Get<LayoutRect>();
    if (!rect) return Log::Debug("Null RT");
    rect->SetSize({PageWidth(), kHeight});
    SetText(copy->GetInChildren<Text>(), text);
}

COMPONENT(WeaponCollectionController) {
    FIELDS(weaponTabButton, ammoTabButton, gearTabButton);
    OPERATIONS(ShowWeaponCollection, ShowAmmo, ShowGear);
}

void WeaponCollectionController::OnEnable() {
    ShowWeaponCollection();
    weaponTabButton->onClick.Add(*this, &WeaponCollectionController::ShowWeaponCollection);
    ammoTabButton->onClick.Add(*this, &WeaponCollectionController::ShowAmmo);
    gearTabButton->onClick.Add(*this, &WeaponCollectionController::ShowGear);
}

void WeaponCollectionController::OnDisable() {
    RemoveClickActions(*this, {weaponTabButton, ammoTabButton, gearTabButton});
}

COMPONENT(CurrentWeaponUIController) {
    ORDER(-1); // before the slots fill themselves
    FIELDS(weaponSlot, equipedWeapon);
    OPERATIONS(SendInformationToSlots, EquipWeapon);
}

void CurrentWeaponUIController::SendInformationToSlots() {
    for (std::size_t slot = 0; slot < std::min(weaponSlot.size(), equipedWeapon.size()); ++slot) {
        if (weaponSlot[slot]) weaponSlot[slot]->SkinData = equipedWeapon[slot];
    }
}

void CurrentWeaponUIController::EquipWeapon(const Asset<CardUIData>& weapon, int slot) {
    if (!weapon || slot < 0 || slot >= std::ssize(equipedWeapon)) return;
    equipedWeapon[slot] = weapon;
    SendInformationToSlots();
}

COMPONENT(WeaponStatusProgressBar) {
    FIELDS(currentProgressBar, nextUpgradeBar, statusText);
    OPERATIONS(FillInformation);
}

void WeaponStatusProgressBar::FillInformation(float current, float next, float max) {
    currentProgressBar->fillAmount = GetPercentage(current, max) / 100;
    nextUpgradeBar->fillAmount = GetPercentage(next, max) / 100;
    SetText(statusText,
            fmt::format("<color=#000000ff>{}</color><color=#00ff00ff>+{}</color>", current, next));
}

} // namespace cubeburst
