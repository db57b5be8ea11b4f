#include "levels/prototypes/card_popups.h"

#include "engine/ui/control.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/text.h"

namespace cubeburst {
namespace {

void CloseOnClick(const Ref<Button>& button, Component& popUp, const Ref<PopUpUI>& layer) {
    if (button) button->onClick.Add(popUp, [&popUp, layer] { layer->ClosePopUp(popUp.object()); });
}

} // namespace

void RemoveClickActions(const Component& owner, const std::vector<Ref<Button>>& buttons) {
    for (const Ref<Button>& button : buttons) {
        if (button) button->onClick.Remove(owner);
    }
}

COMPONENT(PopUpUI) {
    OPERATIONS(OpenPopUp, ClosePopUp);
}

void PopUpUI::OnCreate() {
    clickDetector = Get<Image>();
}

void PopUpUI::Show(Object& popUp, bool open) {
    popUp.SetActive(open);
    SetEnabled(open);
    if (clickDetector) clickDetector->SetEnabled(open);
}

void PopUpUI::OnPointerClick(const PointerEvent& event) {
    if (event.target != &object()) return;
    for (const Ref<Object>& child : object().Children()) ClosePopUp(*child);
}

COMPONENT(ConfirmationPopUpUI) {
    FIELDS(popUpController, buttons);
}

void ConfirmationPopUpUI::OnEnable() {
    for (const Ref<Button>& button : buttons) CloseOnClick(button, *this, popUpController);
}

COMPONENT(AmmoButton) {
    FIELDS(description, cost, image, buttonImage);
    OPERATIONS(FillInformation);
}

void AmmoButton::FillInformation(const std::string& text, int price, const Asset<Texture>& picture,
                                 Color color) {
    SetText(description, text);
    SetText(cost, std::to_string(price));
    image->sprite = picture;
    buttonImage->color = color;
}

COMPONENT(AmmoPopUpUI) {
    FIELDS(popUpController, buttons, description, cost, bulletImage, backgroundColor, returnButton);
}

void AmmoPopUpUI::OnEnable() {
    CloseOnClick(returnButton, *this, popUpController);
    for (const Ref<AmmoButton>& button : buttons)
        button->FillInformation(description, cost, bulletImage, backgroundColor);
}

COMPONENT(WeaponPopUpUI) {
    FIELDS(popUpController, weaponController, closeButton, equip, skinData, weaponName,
           weaponRarity, weaponLevel);
    FIELDS(weaponImage, upgradableIcon, levelProgressBar, weaponStats, collectShards, upgrade);
    OPERATIONS(FillInfo);
}

void WeaponPopUpUI::OnEnable() {
    CloseOnClick(closeButton, *this, popUpController);
    equip->onClick.Add(*this, [this] { weaponController->EquipWeapon(skinData, 1); });
}

} // namespace cubeburst
