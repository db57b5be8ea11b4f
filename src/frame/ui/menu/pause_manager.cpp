/*
 * Fills the pause pop-up each time it is enabled, stops the game's time, and lets time run again
 * when the pop-up is closed through ClosePauseCanvas. The HUD's texts, the level's goal, another
 * game and the weapon list are all read afresh on opening. CentreOn is the one place that sets the
 * three weapon indices and draws their tiles, both on opening and when the player browses. An
 * index of -1 stands for an empty tile throughout.
 */
#include "frame/ui/menu/pause_manager.h"

#include "engine/content/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/back_button_manager.h"
#include "frame/scene_management.h"
#include "frame/ui/hud/ui_information_manager.h"
#include "frame/ui/ui_manager.h"
#include "frame/utility/index_utility.h"
#include "levels/time_manager.h"
#include "platform/links.h"
#include "platform/platform.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"
#include "services/analytics_manager.h"

namespace cubeburst {

namespace {

/// "SimpleBow" reads "Simple Bow".
std::string InWords(std::string_view name) {
    std::string words;
    // The letter is unsigned because std::isupper is undefined for negative values. Each capital
    // starts a word, so "AKRifle" becomes "A K Rifle", and a space already there is not doubled.
    for (const unsigned char letter : name) {
        if (std::isupper(letter) && !words.empty() && words.back() != ' ') words += ' ';
        words += static_cast<char>(letter);
    }
    return words;
}

/// Without a weapon the tile is blank.
void ShowOnTile(const WeaponSelectionObj& tile, const Ref<Weapon>& weapon) {
    if (weapon) {
        tile.Show(*weapon);
    } else {
        ShowPicture(tile.WeaponImg, nullptr);
        SetText(tile.WeaponAmmo, "");
    }
}

} // namespace

RECORD(OtherGamesButtonObj) {
    FIELDS(GameName, GameLink, GameImage);
}

COMPONENT(PauseManager) {
    FIELDS(m_TimeText, m_EnemyText, m_MissionText, m_WeaponName, m_OtherGameNameField,
           m_MissionRewardImage, m_OtherGameSpriteField);
    FIELDS(LeftWeapon, MidWeapon, RightWeapon, m_OtherGames, weaponReward, opened);
    OPERATIONS(ClosePauseCanvas, RemovePopup, RestartLevel, ReturnToMenu, OpenOtherGameLink,
               NormalizeTimeScale, LeftWeaponButton, RightWeaponButton);
}

void PauseManager::OnEnable() {
    // Clears the mark of the previous closing. Left set, it would make any later way of hiding the
    // pop-up restart time.
    bClosing = false;
    opened = true;
    CopyHudTexts();
    SetRewardedWeaponImage();
    ShowOtherGame();
    ListWeapons();
    Time::SetScale(0);
}

void PauseManager::OnDisable() {
    // Time restarts only after a deliberate close, and only if it still stands at 0, so a scale
    // set by something else in the meantime is kept.
    if (bClosing && Time::Scale() == 0) NormalizeTimeScale();
    opened = false;
}

void PauseManager::CopyHudTexts() const {
    const auto& hud = UIInformationManager::instance;
    // A missing HUD or text gives an empty string, so nothing from an earlier opening stays on
    // display.
    SetText(m_TimeText, hud && hud->m_TimerText ? hud->m_TimerText->text : "");
    SetText(m_EnemyText, hud && hud->m_EnemyText ? hud->m_EnemyText->text : "");
}

void PauseManager::SetRewardedWeaponImage() const {
    // Levels count from 0 here, so a LevelIndex of 3 asks for goal 2. A LevelIndex of 0 gives -1,
    // which means no goal and a blank mission text.
    const int level = SceneManagement::LevelIndex() - 1;
    const bool hasGoal = level >= 0;
    SetText(m_MissionText, hasGoal ? fmt::format("Finish mission within {} to win",
                                                 TimeManager::FormatTimeRequire(level))
                                   : "");
    ShowPicture(m_MissionRewardImage, weaponReward.GetSprite(level));
}

void PauseManager::ShowOtherGame() {
    // An empty list leaves the fields as they were, and OpenOtherGameLink's bounds check then
    // opens nothing.
    if (m_OtherGames.empty()) return;
    m_OtherGameIndex = Random().Range(0, static_cast<int>(m_OtherGames.size()));
    SetText(m_OtherGameNameField, m_OtherGames[m_OtherGameIndex].GameName);
    ShowPicture(m_OtherGameSpriteField, m_OtherGames[m_OtherGameIndex].GameImage);
}

void PauseManager::ListWeapons() {
    if (!playerWeapons) playerWeapons = FindFirst<PlayerWeapons>();
    weapons.clear();
    // An index into the filtered list, not into the inventory. It stays -1 when the weapon in hand
    // is left out, such as the bare hands, and the last listed weapon is then centred.
    int active = -1;
    if (playerWeapons) {
        for (const Ref<Weapon>& weapon : playerWeapons->Weapons()) {
            if (!weapon || weapon->id == WeaponID::Unarmed || !weapon->unlocked) continue;
            weapons.push_back(weapon);
            if (weapon == playerWeapons->activeWeapon) active = IndexUtility::Last(weapons);
        }
    }
    CentreOn(active >= 0 ? active : IndexUtility::Last(weapons));
}

void PauseManager::CentreOn(int index) {
    const bool several = weapons.size() > 1;
    indexCenter = index;
    // A single weapon has no neighbours, so both sides become -1: their tiles are blank and the
    // side buttons do nothing.
    indexLeft = several ? IndexUtility::Remove(index, weapons) : -1;
    indexRight = several ? IndexUtility::Add(index, weapons) : -1;

    const auto at = [this](int position) { return position < 0 ? nullptr : weapons[position]; };
    ShowOnTile(LeftWeapon, at(indexLeft));
    ShowOnTile(MidWeapon, at(indexCenter));
    ShowOnTile(RightWeapon, at(indexRight));
    SetText(m_WeaponName, at(indexCenter) ? InWords(at(indexCenter)->object().name) : "");
}

void PauseManager::Turn(int index) {
    if (index < 0) return;
    // This has to come first, as it writes the name that the next line compares and replaces.
    CentreOn(index);
    if (m_WeaponName && m_WeaponName->text == "Knife") m_WeaponName->text = "Machete";
}

void PauseManager::ClosePauseCanvas() {
    // Set before hiding, because OnDisable reads it to decide whether time may run again.
    bClosing = true;
    object().SetActive(false);
}

void PauseManager::RestartLevel() {
    // Hides without setting bClosing, so OnDisable leaves time stopped while the scene is loaded
    // anew.
    object().SetActive(false);
    UIManager::LoadScene(SceneManagement::Name());
}

void PauseManager::ReturnToMenu() {
    if (BackButtonManager::instance) BackButtonManager::instance->AskToLeaveLevel();
    // Closing also lets time run again if it is still stopped.
    ClosePauseCanvas();
}

void PauseManager::OpenOtherGameLink() {
    SendAnalyticsEvent("ClickOtherGame");
    // The click has been reported by now, even if there is no game to open.
    if (IndexUtility::OutOfBounds(m_OtherGames, m_OtherGameIndex)) return;
    const std::string& link = m_OtherGames[m_OtherGameIndex].GameLink;
    Platform::Current().links->Open(link.empty() ? Settings::Get("otherGamesUrl") : link);
}

} // namespace cubeburst
