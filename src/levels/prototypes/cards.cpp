/*
 * Fills cards from data records, lays them out in grids copied from templates, and leads a pressed
 * card to its pop-up. PopulateSection gives each copy its data while the panel is off, and
 * switching the panel on makes every card fill itself. A press then goes through CardFunctionality
 * to the pop-up layer, and equipping from the weapon's pop-up ends in CurrentWeaponUIController,
 * which hands the data to the slots. Cards read their data when they are enabled, so it has to be
 * in place before that.
 */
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
    FIELDS(_AmmoDescription, _AmmoAmount, _AmmoImage, _AmmoBackgroundColor);
}
COMPONENT(CurrencyCardUI) {
    FIELDS(_Description, _Amount, _Cost, _GearBackgroundColor);
}
COMPONENT(GearCardUI) {
    FIELDS(_GearEffect, _GearAmount, _GearCost, _GearImage, _GearBackgroundColor);
}
COMPONENT(ShardCardUI) {
    FIELDS(_Description, _Amount, _Cost, _Image, _BackgroundColor);
}
COMPONENT(WeaponCardUI) {
    FIELDS(_RarityImage, _WeaponImage, _LevelText, _MagsText);
}
COMPONENT(WeaponCardController) {}

void CardUI::Fill(const Ref<Text>& description, const Ref<Text>& amount, const Ref<Text>& cost,
                  const Ref<Image>& picture, const Ref<Image>& background) const {
    // A card without data keeps whatever its template shows.
    if (!SkinData) return;
    SetText(description, SkinData->Description);
    SetText(amount, std::to_string(SkinData->Amount));
    // std::to_string would write a cost of 4.99 as 4.990000; this gives the shortest form.
    SetText(cost, fmt::format("{}", SkinData->Cost));
    if (picture) picture->sprite = SkinData->Image;
    if (background) background->color = SkinData->BackgroundColor;
}

void WeaponCardUI::OnSkinUI() {
    // A weapon's card puts the common fields to its own use: Amount goes to the magazines' text,
    // and BackgroundColor tints the rarity image.
    Fill({}, _MagsText, {}, _WeaponImage, _RarityImage);
    if (SkinData) SetText(_LevelText, std::to_string(SkinData->Level));
}

COMPONENT(CardFunctionality) {
    FIELDS(popUpController, popUps);
    OPERATIONS(OpenPopupWindow);
}

void CardFunctionality::OnEnable() {
    // Asked for by the base type, so that one component serves every kind of card.
    _Data = Get<CardUI>();
    _CardButton = Get<Button>();
    _CardButton->onClick.Add(*this, &CardFunctionality::OpenPopupWindow);
}

void CardFunctionality::OnDisable() {
    RemoveClickActions(*this, {_CardButton});
}

void CardFunctionality::OpenPopupWindow() {
    if (!_Data->SkinData || !popUpController) return;
    const CardUIData::CardType type = _Data->SkinData->CType;
    const bool isWeapon = type == CardUIData::CardType::WEAPON;
    // A GEM card, for example, asks for index 2, and with a list of only two pop-ups it opens
    // nothing.
    const std::size_t index = type == CardUIData::CardType::AMMO ? 0 : isWeapon ? 1 : 2;
    if (index >= popUps.size() || !popUps[index]) return;
    popUpController->OpenPopUp(*popUps[index]);
    if (isWeapon) popUps[index]->Get<WeaponPopUpUI>()->FillInfo(_Data->SkinData);
}

COMPONENT(CollectionsController) {
    FIELDS(_Container, _WeaponCard, _ShardCard, _AmmoCard, _GearCard, _CurrencyCard, _PopUps,
           _PopUpController);
    FIELDS(_WeaponsData, _ShardData, _AmmoData, _GearData, _GemData, _GoldData, _SpecialOfferData);
}

float CollectionsController::PageWidth() const {
    return std::abs(Get<LayoutRect>()->Size().x);
}

Ref<Object> CollectionsController::CreatePanel(const Ref<Object>& panel, int count) const {
    const Ref<GridLayout> grid = panel->Get<GridLayout>();
    if (!grid) return {};
    // Two or four cards stand in two columns, so that four make a full square; any other count
    // gets three.
    grid->columns = count == 2 || count == 4 ? 2 : 3;
    // Rounds up: 7 cards in 3 columns give (7 + 2) / 3 = 3 rows. A count of 0 is taken as 1, so
    // there is at least one row.
    const int rows = (std::max(count, 1) + grid->columns - 1) / grid->columns;
    // Each column gives up one spacing from its share of the page: 900 wide with 3 columns and a
    // spacing of 20 makes cells of 280. The template's cell height is kept.
    grid->cellSize = glm::abs(
        Vec2(PageWidth() / static_cast<float>(grid->columns) - grid->spacing.x, grid->cellSize.y));
    panel->Get<LayoutRect>()->SetSize(
        {PageWidth(), std::abs(grid->spacing.y + static_cast<float>(rows) * grid->cellSize.y)});
    return panel;
}

void CollectionsController::PopulateSection(const Ref<Object>& card, const Cards& data,
                                            bool clearPanel) {
    // Returns before anything is cleared, so a section already on show stays.
    if (!card || data.empty()) return;
    // The conditional yields a vector of its own, so destroying the children cannot disturb the
    // loop. It is empty when nothing is to be cleared.
    for (const Ref<Object>& old : clearPanel ? object().Children() : std::vector<Ref<Object>>()) {
        old->SetActive(false);
        old->Destroy();
    }

    const Ref<Object> panel = Instantiate(*_Container, &object());
    CreatePanel(panel, static_cast<int>(data.size()));
    panel->SetActive(false); // the cards fill themselves when it comes on again
    for (const Asset<CardUIData>& entry : data) {
        const Ref<Object> copy = Instantiate(*card, panel);
        // Under an active panel the copy would be enabled as soon as it is made, before this line,
        // and would find no data to show.
        copy->Get<CardUI>()->SkinData = entry;
        copy->Get<CardFunctionality>()->popUps = _PopUps;
        copy->Get<CardFunctionality>()->popUpController = _PopUpController;
    }
    panel->SetActive(true);
}

COMPONENT(ShopCollectionController) {
    FIELDS(_Banner);
    OPERATIONS(CreateBanner);
}

void ShopCollectionController::OnEnable() {
    const auto addSection = [this](const char* title, const Ref<Object>& card, const Cards& data) {
        CreateBanner(title);
        // Clearing has to stay off here: it would take away the banner just made and every section
        // above it.
        PopulateSection(card, data, false);
    };
    addSection("Shard Shop", _ShardCard, _ShardData);
    addSection("Ammo Shop", _AmmoCard, _AmmoData);
    addSection("Gear Shop", _GearCard, _GearData);
    addSection("Gems Shop", _CurrencyCard, _GemData);
    addSection("Gold Shop", _CurrencyCard, _GoldData);
}

void ShopCollectionController::CreateBanner(const std::string& text) {
    constexpr float kHeight = 150;
    const Ref<Object> banner = Instantiate(*_Banner, &object());
    const Ref<LayoutRect> rect = banner->Get<LayoutRect>();
    // A banner without a LayoutRect stays in the page, but gets neither size nor title.
    if (!rect) return Log::Debug("Null RT");
    rect->SetSize({PageWidth(), kHeight});
    SetText(banner->GetInChildren<Text>(), text);
}

COMPONENT(WeaponCollectionController) {
    FIELDS(_WeaponTabButton, _AmmoTabButton, _GearTabButton);
    OPERATIONS(ShowWeaponCollection, ShowAmmo, ShowGear);
}

void WeaponCollectionController::OnEnable() {
    // Coming back to the page shows the weapons again, whichever tab was open before.
    ShowWeaponCollection();
    _WeaponTabButton->onClick.Add(*this, &WeaponCollectionController::ShowWeaponCollection);
    _AmmoTabButton->onClick.Add(*this, &WeaponCollectionController::ShowAmmo);
    _GearTabButton->onClick.Add(*this, &WeaponCollectionController::ShowGear);
}

void WeaponCollectionController::OnDisable() {
    RemoveClickActions(*this, {_WeaponTabButton, _AmmoTabButton, _GearTabButton});
}

COMPONENT(CurrentWeaponUIController) {
    ORDER(-1); // before the slots fill themselves
    FIELDS(_WeaponSlot, _EquipedWeapon);
    OPERATIONS(SendInformationToSlots, EquipWeapon);
}

void CurrentWeaponUIController::SendInformationToSlots() {
    // The shorter list sets the end: with three slots and two weapons, the third slot keeps the
    // data it had.
    for (std::size_t slot = 0; slot < std::min(_WeaponSlot.size(), _EquipedWeapon.size()); ++slot) {
        if (_WeaponSlot[slot]) _WeaponSlot[slot]->SkinData = _EquipedWeapon[slot];
    }
}

void CurrentWeaponUIController::EquipWeapon(const Asset<CardUIData>& weapon, int slot) {
    // The list never grows here: with two entries only slots 0 and 1 are taken, and an unset
    // weapon cannot empty a slot.
    if (!weapon || slot < 0 || slot >= std::ssize(_EquipedWeapon)) return;
    _EquipedWeapon[slot] = weapon;
    SendInformationToSlots();
}

COMPONENT(WeaponStatusProgressBar) {
    FIELDS(_CurrentProgressBar, _NextUpgradeBar, _StatusText);
    OPERATIONS(FillInformation);
}

void WeaponStatusProgressBar::FillInformation(float current, float next, float max) {
    // The percentage is brought back to a fraction for the bar: 30 of 120 is 25 percent, a fill of
    // 0.25.
    _CurrentProgressBar->fillAmount = GetPercentage(current, max) / 100;
    _NextUpgradeBar->fillAmount = GetPercentage(next, max) / 100;
    SetText(_StatusText,
            fmt::format("<color=#000000ff>{}</color><color=#00ff00ff>+{}</color>", current, next));
}

} // namespace cubeburst
