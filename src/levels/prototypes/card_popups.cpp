/*
 * Opens and closes pop-ups through one layer, whose own enabled state and click image are switched
 * along with them. Each pop-up adds its button actions when it is enabled, with itself as owner,
 * and takes them off through RemoveClickActions when it is disabled, so that reopening it does not
 * double them.
 */
#include "levels/prototypes/card_popups.h"

#include "engine/ui/control.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/text.h"

namespace cubeburst {
namespace {

// The action keeps a plain reference to the pop-up, so it must not outlive it; the pop-up is also
// the owner under which it is removed.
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
    _ClickDetector = Get<Image>();
}

void PopUpUI::Show(Object& popUp, bool open) {
    popUp.SetActive(open);
    SetEnabled(open);
    if (_ClickDetector) _ClickDetector->SetEnabled(open);
}

void PopUpUI::OnPointerClick(const PointerEvent& event) {
    // A click on something inside a pop-up has another target and must not close it.
    if (event.target != &object()) return;
    for (const Ref<Object>& child : object().Children()) ClosePopUp(*child);
}

COMPONENT(ConfirmationPopUpUI) {
    FIELDS(_PopUpController, _Buttons);
}

void ConfirmationPopUpUI::OnEnable() {
    for (const Ref<Button>& button : _Buttons) CloseOnClick(button, *this, _PopUpController);
}

COMPONENT(AmmoButton) {
    FIELDS(_Description, _Cost, _Image, _ButtonImage);
    OPERATIONS(FillInformation);
}

void AmmoButton::FillInformation(const std::string& description, int cost,
                                 const Asset<Texture>& image, Color color) {
    SetText(_Description, description);
    SetText(_Cost, std::to_string(cost));
    _Image->sprite = image;
    _ButtonImage->color = color;
}

COMPONENT(AmmoPopUpUI) {
    FIELDS(_PopUpController, _Buttons, _Description, _Cost, _BulletImage, _BackgroundColor,
           _ReturnButton);
}

void AmmoPopUpUI::OnEnable() {
    CloseOnClick(_ReturnButton, *this, _PopUpController);
    for (const Ref<AmmoButton>& button : _Buttons)
        button->FillInformation(_Description, _Cost, _BulletImage, _BackgroundColor);
}

COMPONENT(WeaponPopUpUI) {
    FIELDS(_PopUpController, _WeaponController, _CloseButton, _Equip, _SkinData, _WeaponName,
           _WeaponRarity, _WeaponLevel);
    FIELDS(_WeaponImage, _UpgradableIcon, _LevelProgressBar, _WeaponStats, _CollectShards,
           _Upgrade);
    OPERATIONS(FillInfo);
}

void WeaponPopUpUI::OnEnable() {
    CloseOnClick(_CloseButton, *this, _PopUpController);
    // _SkinData is read at the click and not here, because CardFunctionality opens the pop-up
    // before it calls FillInfo. The weapon goes to slot 1, the second in the list.
    _Equip->onClick.Add(*this, [this] { _WeaponController->EquipWeapon(_SkinData, 1); });
}

} // namespace cubeburst
