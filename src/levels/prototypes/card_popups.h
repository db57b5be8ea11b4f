#pragma once

#include "levels/prototypes/cards.h"

namespace cubeburst {

void RemoveClickActions(const Component& owner, const std::vector<Ref<Button>>& buttons);

/// The layer whose children are the card shop's pop-ups. A tap beside them closes them. It is
/// disabled, and so takes no taps, while none is open.
class PopUpUI : public Component {
    DECLARE_COMPONENT(PopUpUI, Component);

public:
    void OpenPopUp(Object& popUp) { Show(popUp, true); }
    void ClosePopUp(Object& popUp) { Show(popUp, false); }

private:
    void OnCreate() override;
    void OnPointerClick(const PointerEvent& event) override;
    void Show(Object& popUp, bool open);

    Ref<Image> clickDetector;
};

/// A pop-up that any of its buttons closes.
class ConfirmationPopUpUI : public PopUpUI {
    DECLARE_COMPONENT(ConfirmationPopUpUI, PopUpUI);

public:
    Ref<PopUpUI> popUpController;
    std::vector<Ref<Button>> buttons;

private:
    void OnEnable() override;
    void OnDisable() override { RemoveClickActions(*this, buttons); }
    void OnPointerClick(const PointerEvent&) override {} // its children are no pop-ups
};

class AmmoButton : public Component {
    DECLARE_COMPONENT(AmmoButton, Component);

public:
    Ref<Text> description, cost;
    Ref<Image> image, buttonImage;

    void FillInformation(const std::string& text, int price, const Asset<Texture>& picture,
                         Color color);
};

class AmmoPopUpUI : public Component {
    DECLARE_COMPONENT(AmmoPopUpUI, Component);

public:
    Ref<PopUpUI> popUpController;
    Ref<Button> returnButton;
    std::vector<Ref<AmmoButton>> buttons;
    // The offer on every button
    std::string description;
    int cost = 0;
    Asset<Texture> bulletImage;
    Color backgroundColor;

private:
    void OnEnable() override;
    void OnDisable() override { RemoveClickActions(*this, {returnButton}); }
};

class WeaponPopUpUI : public Component {
    DECLARE_COMPONENT(WeaponPopUpUI, Component);

public:
    Ref<PopUpUI> popUpController;
    Ref<CurrentWeaponUIController> weaponController;
    Ref<Button> closeButton, equip;

    void FillInfo(const Asset<CardUIData>& data) { skinData = data; }

private:
    void OnEnable() override;
    void OnDisable() override { RemoveClickActions(*this, {closeButton, equip}); }

    Asset<CardUIData> skinData;
    // Only carried
    Ref<Object> weaponName, weaponRarity, weaponLevel, weaponImage, upgradableIcon,
        levelProgressBar, collectShards, upgrade;
    std::vector<Ref<WeaponStatusProgressBar>> weaponStats;
};

} // namespace cubeburst
