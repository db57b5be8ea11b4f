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

    Ref<Image> _ClickDetector;
};

/// A pop-up that any of its buttons closes.
class ConfirmationPopUpUI : public PopUpUI {
    DECLARE_COMPONENT(ConfirmationPopUpUI, PopUpUI);

public:
    Ref<PopUpUI> _PopUpController;
    std::vector<Ref<Button>> _Buttons;

private:
    void OnEnable() override;
    void OnDisable() override { RemoveClickActions(*this, _Buttons); }
    void OnPointerClick(const PointerEvent&) override {} // its children are no pop-ups
};

class AmmoButton : public Component {
    DECLARE_COMPONENT(AmmoButton, Component);

public:
    Ref<Text> _Description, _Cost;
    Ref<Image> _Image, _ButtonImage;

    void FillInformation(const std::string& description, int cost, const Asset<Texture>& image,
                         Color color);
};

class AmmoPopUpUI : public Component {
    DECLARE_COMPONENT(AmmoPopUpUI, Component);

public:
    Ref<PopUpUI> _PopUpController;
    Ref<Button> _ReturnButton;
    std::vector<Ref<AmmoButton>> _Buttons;
    // The offer on every button
    std::string _Description;
    int _Cost = 0;
    Asset<Texture> _BulletImage;
    Color _BackgroundColor;

private:
    void OnEnable() override;
    void OnDisable() override { RemoveClickActions(*this, {_ReturnButton}); }
};

class WeaponPopUpUI : public Component {
    DECLARE_COMPONENT(WeaponPopUpUI, Component);

public:
    Ref<PopUpUI> _PopUpController;
    Ref<CurrentWeaponUIController> _WeaponController;
    Ref<Button> _CloseButton, _Equip;

    void FillInfo(const Asset<CardUIData>& data) { _SkinData = data; }

private:
    void OnEnable() override;
    void OnDisable() override { RemoveClickActions(*this, {_CloseButton, _Equip}); }

    Asset<CardUIData> _SkinData;
    // Only carried
    Ref<Object> _WeaponName, _WeaponRarity, _WeaponLevel, _WeaponImage, _UpgradableIcon,
        _LevelProgressBar, _CollectShards, _Upgrade;
    std::vector<Ref<WeaponStatusProgressBar>> _WeaponStats;
};

} // namespace cubeburst
