#pragma once

#include "engine/prelude.h"
#include "frame/back_button.h"
#include "player/input/ui_button.h"
#include "player/weapons/weapon_ids.h"

namespace cubeburst {

class DynamicDifficultyManager;
class Image;
class Text;
class Toggle;
struct PlayerWeaponSettings;
struct Texture;

/// Sets the picture, and hides the image when there is none.
void ShowPicture(const Ref<Image>& image, const Asset<Texture>& picture);

/// The pictures of the weapons that the levels' time goals earn. Levels count from 0.
struct UIWeaponReward {
    DECLARE_RECORD(UIWeaponReward);

    struct Element {
        DECLARE_RECORD(Element);

        WeaponID id = WeaponID::Unarmed;
        Asset<Texture> sprUnlock, sprLock;

        bool IsEarned() const;
        const Asset<Texture>& GetSprite() const { return IsEarned() ? sprUnlock : sprLock; }
    };

    /// When unset, the game's catalogue.
    Asset<PlayerWeaponSettings> settings;
    /// A weapon that is not listed here shows its own two icons.
    std::vector<Element> element;

    /// An empty one when the level has no reward.
    Element GetElement(int level) const;
    Asset<Texture> GetSprite(int level) const { return GetElement(level).GetSprite(); }
    void SetWeaponsID(const std::vector<WeaponID>& ids);
};

/// One of the level-start pop-up's three difficulties.
class UIDifficultyButton : public UIButton {
    DECLARE_COMPONENT(UIDifficultyButton, UIButton);

public:
    Ref<Image> image;
    Ref<Toggle> toggle;
    Asset<Texture> unselected, selected;

    void Select() { Choose(true); }
    void Unselect() { Choose(false); }
    void ToggleValueChange();

private:
    void Choose(bool chosen);
};

/// Presents the level after the current one, and lets the player choose its difficulty.
class UIDifficultySelection : public Component, public IPopup {
    DECLARE_COMPONENT(UIDifficultySelection, Component);

public:
    Ref<Text> title, content1, content2;
    Ref<Image> imageWeapon;
    Ref<UIButton> playButton, closeButton;
    /// Easy, medium and hard.
    std::vector<Ref<UIDifficultyButton>> difficultyButton;
    UIWeaponReward weaponReward;

    const UIWeaponReward& WeaponReward() const { return weaponReward; }

    /// Does nothing outside a level, or when no level follows.
    void Open();
    void SetMode(int mode);
    void Play();
    void Close();
    void RemovePopup() override { Close(); }

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetTitle() const;
    void SetContent1() const;
    void SetContent2() const;
    void SetWeaponSprite() const;

    int level = 0; // the presented level, counted from 0
    Ref<DynamicDifficultyManager> manager;
};

/// A scene's button for the UI root's level-start pop-up. It hides when no level follows.
class LevelStartButton : public Component {
    DECLARE_COMPONENT(LevelStartButton, Component);

public:
    void OnClick();

private:
    void OnEnable() override;
};

} // namespace cubeburst
