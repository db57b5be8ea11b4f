#pragma once

#include "engine/prelude.h"
#include "frame/back_button.h"
#include "frame/ui/menu/ui_difficulty_selection.h"
#include "player/weapons/weapon_slots.h"

namespace cubeburst {

class Image;
class PlayerWeapons;
class Text;
class Weapon;
struct Texture;

/// Something else of the studio's that the pause pop-up may point to.
struct OtherGamesButtonObj {
    DECLARE_RECORD(OtherGamesButtonObj);

    std::string GameName;
    /// When empty, the setting `otherGamesUrl`.
    std::string GameLink;
    Asset<Texture> GameImage;
};

/// The pause pop-up: the level's state and goal, the player's weapons, and the ways out.
class PauseManager : public Component, public IPopup {
    DECLARE_COMPONENT(PauseManager, Component);

public:
    Ref<Text> m_TimeText, m_EnemyText, m_MissionText, m_WeaponName, m_OtherGameNameField;
    Ref<Image> m_MissionRewardImage, m_OtherGameSpriteField;
    WeaponSelectionObj LeftWeapon, MidWeapon, RightWeapon;
    std::vector<OtherGamesButtonObj> m_OtherGames;
    UIWeaponReward weaponReward;
    bool opened = false;

    /// Hides it and lets the game run. Hidden in any other way, it leaves the game paused.
    void ClosePauseCanvas();
    void RemovePopup() override { ClosePauseCanvas(); }
    void RestartLevel();
    void ReturnToMenu();
    void OpenOtherGameLink();
    void NormalizeTimeScale() { Time::SetScale(1); }
    // They only browse: the weapon in hand stays.
    void LeftWeaponButton() { Turn(indexLeft); }
    void RightWeaponButton() { Turn(indexRight); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void CopyHudTexts() const;
    void SetRewardedWeaponImage() const;
    void ShowOtherGame();
    void ListWeapons();
    void CentreOn(int index);
    void Turn(int index);

    Ref<PlayerWeapons> playerWeapons;
    std::vector<Ref<Weapon>> weapons;
    int indexLeft = -1, indexCenter = -1, indexRight = -1;
    int m_OtherGameIndex = 0;
    bool bClosing = false;
};

} // namespace cubeburst
