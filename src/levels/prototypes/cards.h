#pragma once

#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "player/weapons/weapon_ids.h"

// A prototype of a shop of cards. Nothing in it is bought or saved: data only moves between views.
namespace cubeburst {

class Button;
class Image;
class PopUpUI;
class Text;

struct CardUIData {
    DECLARE_RECORD(CardUIData);

    enum class CardType { SHARD, GEM, GOLD, WEAPON, AMMO, GEAR };

    CardType CType = CardType::SHARD;
    std::string Description;
    Asset<Texture> Image;
    int Amount = 0;
    float Cost = 0;
    Color BackgroundColor;
    // Of a weapon's card
    WeaponID ID = WeaponID::Unarmed;
    int Level = 0;
    cubeburst::WeaponType WeaponType = cubeburst::WeaponType::None;
};

struct AmmoCardUIData {
    DECLARE_RECORD(AmmoCardUIData);

    WeaponType Type = WeaponType::None;
    Asset<Texture> Image;
    int Amount = 0;
    Color BackgroundColor;
};

struct GearCardUIData {
    DECLARE_RECORD(GearCardUIData);

    Asset<Texture> GearImage;
    std::string Effect;
    int Cost = 0;
    int Amount = 0;
    Color BackgroundColor;
};

/// A card on screen, filled from its data whenever it is switched on.
class CardUI : public Component {
    DECLARE_COMPONENT(CardUI, Component);

public:
    Asset<CardUIData> SkinData;

    virtual void OnSkinUI() {}

protected:
    /// Each of them may be unset.
    void Fill(const Ref<Text>& description, const Ref<Text>& amount, const Ref<Text>& cost,
              const Ref<Image>& picture, const Ref<Image>& background) const;

private:
    void OnEnable() override { OnSkinUI(); }
};

class AmmoCardUI : public CardUI {
    DECLARE_COMPONENT(AmmoCardUI, CardUI);

    void OnSkinUI() override {
        Fill(_AmmoDescription, _AmmoAmount, {}, _AmmoImage, _AmmoBackgroundColor);
    }

    Ref<Text> _AmmoDescription, _AmmoAmount;
    Ref<Image> _AmmoImage, _AmmoBackgroundColor;
};

/// Gems and gold.
class CurrencyCardUI : public CardUI {
    DECLARE_COMPONENT(CurrencyCardUI, CardUI);

    void OnSkinUI() override { Fill(_Description, _Amount, _Cost, {}, _GearBackgroundColor); }

    Ref<Text> _Description, _Amount, _Cost;
    Ref<Image> _GearBackgroundColor;
};

class GearCardUI : public CardUI {
    DECLARE_COMPONENT(GearCardUI, CardUI);

    void OnSkinUI() override {
        Fill(_GearEffect, _GearAmount, _GearCost, _GearImage, _GearBackgroundColor);
    }

    Ref<Text> _GearEffect, _GearAmount, _GearCost;
    Ref<Image> _GearImage, _GearBackgroundColor;
};

class ShardCardUI : public CardUI {
    DECLARE_COMPONENT(ShardCardUI, CardUI);

    void OnSkinUI() override { Fill(_Description, _Amount, _Cost, _Image, _BackgroundColor); }

    Ref<Text> _Description, _Amount, _Cost;
    Ref<Image> _Image, _BackgroundColor;
};

class WeaponCardUI : public CardUI {
    DECLARE_COMPONENT(WeaponCardUI, CardUI);

    void OnSkinUI() override;

    Ref<Image> _RarityImage, _WeaponImage;
    Ref<Text> _LevelText, _MagsText;
};

class WeaponCardController : public Component {
    DECLARE_COMPONENT(WeaponCardController, Component);
};

/// Opens the pop-up of its card's kind.
class CardFunctionality : public Component {
    DECLARE_COMPONENT(CardFunctionality, Component);

public:
    Ref<PopUpUI> popUpController;
    std::vector<Ref<Object>> popUps; // for ammunition, for a weapon, and for everything else

    void OpenPopupWindow();

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<CardUI> _Data;
    Ref<Button> _CardButton;
};

/// A page that builds sections of cards under its own object.
class CollectionsController : public Component {
    DECLARE_COMPONENT(CollectionsController, Component);

public:
    using Cards = std::vector<Asset<CardUIData>>;

    Ref<Object> _Container; // a template with a grid
    Ref<Object> _WeaponCard, _ShardCard, _AmmoCard, _GearCard, _CurrencyCard;
    Cards _WeaponsData, _ShardData, _AmmoData, _GearData, _GemData, _GoldData, _SpecialOfferData;
    std::vector<Ref<Object>> _PopUps;
    Ref<PopUpUI> _PopUpController;

    void PopulateSection(const Ref<Object>& card, const Cards& data, bool clearPanel);
    /// Sizes a panel's grid for that many cards; empty when it has none.
    Ref<Object> CreatePanel(const Ref<Object>& panel, int count) const;

protected:
    float PageWidth() const;
};

/// Appends five titled sections whenever it is switched on.
class ShopCollectionController : public CollectionsController {
    DECLARE_COMPONENT(ShopCollectionController, CollectionsController);

public:
    Ref<Object> _Banner;

    void CreateBanner(const std::string& text);

private:
    void OnEnable() override;
};

/// One section at a time, under three tabs.
class WeaponCollectionController : public CollectionsController {
    DECLARE_COMPONENT(WeaponCollectionController, CollectionsController);

public:
    Ref<Button> _WeaponTabButton, _AmmoTabButton, _GearTabButton;

    void ShowWeaponCollection() { PopulateSection(_WeaponCard, _WeaponsData, true); }
    void ShowAmmo() { PopulateSection(_AmmoCard, _AmmoData, true); }
    void ShowGear() { PopulateSection(_GearCard, _GearData, true); }

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// The equipped weapons. A slot shows a change the next time it is switched on.
class CurrentWeaponUIController : public Component {
    DECLARE_COMPONENT(CurrentWeaponUIController, Component);

public:
    std::vector<Ref<WeaponCardUI>> _WeaponSlot;
    std::vector<Asset<CardUIData>> _EquipedWeapon;

    void SendInformationToSlots();
    void EquipWeapon(const Asset<CardUIData>& weapon, int slot);

private:
    void OnEnable() override { SendInformationToSlots(); }
};

/// One of a weapon's figures, and what the next upgrade adds.
class WeaponStatusProgressBar : public Component {
    DECLARE_COMPONENT(WeaponStatusProgressBar, Component);

public:
    Ref<Image> _CurrentProgressBar, _NextUpgradeBar;
    Ref<Text> _StatusText;

    void FillInformation(float current, float next, float max);
    static float GetPercentage(float value, float max) { return Divide(value * 100, max); }
};

} // namespace cubeburst
