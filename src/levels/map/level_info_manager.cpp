/*
 * Fills the information panel for one level of the page on show. SetInfo() turns the place on the
 * page into a table row through TableIndex(), writes the texts and picture, then leaves the reward
 * picture and the locked state to the two methods after it. All of them depend on `level`, which
 * SetInfo() alone changes.
 */
#include "levels/map/level_info_manager.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/data.h"
#include "frame/utility/index_utility.h"
#include "levels/level_table.h"
#include "levels/map/world_pages.h"
#include "levels/results/weapon_image_swap.h"
#include "levels/time_manager.h"

namespace cubeburst {

COMPONENT(LevelInfoManager) {
    FIELDS(dlsc, levelNameTxt, missionDescriptionTxt, permanentWeaponTxt, levelImg,
           permanentWeaponImg, difficulty, nextBtn, lockedNotice, level);
}

int LevelInfoManager::TableIndex() const {
    return dlsc->LevelNumber(level) - 1;
}

void LevelInfoManager::SetInfo(int levelOnPage, bool isLocked) {
    if (!TimeManager::instance)
        return Log::Debug("<Color=blue>You need to run from menu level</Color>");
    // Stored before TableIndex() is called, because that reads it, here and again in
    // SetPermanentWeaponImage().
    level = levelOnPage;
    const int index = TableIndex();
    const LevelTable::Level entry = IndexUtility::At(LevelTable::Get()->levels, index);
    SetText(levelNameTxt, entry.name);
    SetText(missionDescriptionTxt, fmt::format("Defeat {} enemies", TimeManager::Enemies(index)));
    Switch(levelImg, !entry.picture.empty());
    if (levelImg && !entry.picture.empty()) levelImg->sprite = Asset<Texture>::Load(entry.picture);

    if (entry.reward == WeaponID::Unarmed) {
        SetText(permanentWeaponTxt, "Coming soon!");
    } else {
        SetText(permanentWeaponTxt,
                fmt::format("Finish the mission within {} minutes and get this permanent weapon.",
                            TimeManager::FormatTimeRequire(index)));
    }
    SetPermanentWeaponImage();
    HideWhenLocked(isLocked);
}

void LevelInfoManager::SetPermanentWeaponImage() {
    Log::Debug("Level for weapon {}", TableIndex());
    const WeaponID reward = TimeManager::Reward(TableIndex());
    if (permanentWeaponImg) ShowWeapon(*permanentWeaponImg, reward, Data::WeaponUnlocked(reward));
}

void LevelInfoManager::HideWhenLocked(bool isLocked) {
    Switch({difficulty, nextBtn}, !isLocked);
    Switch(lockedNotice, isLocked);
    // Adds to the name that SetInfo() has just written, so this must run after that text is set.
    if (isLocked && levelNameTxt) levelNameTxt->text += " - Locked";
}

} // namespace cubeburst
