/*
 * Presents the level after the current one, with its enemy count, time goal and weapon reward, and
 * takes a difficulty before loading it. Open fills in the texts and the picture and then activates
 * the pop-up, and OnEnable selects the stored difficulty. A choice goes through SetMode, which
 * passes it to the difficulty manager, if there is one, and to Data. The presented level counts
 * from 0, while titles and scene names count from 1.
 */
#include "frame/ui/menu/ui_difficulty_selection.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "frame/data.h"
#include "frame/launch_controller.h"
#include "frame/locator.h"
#include "frame/scene_management.h"
#include "frame/ui/ui_manager.h"
#include "frame/utility/index_utility.h"
#include "levels/dynamic_difficulty_manager.h"
#include "levels/time_manager.h"
#include "player/weapons/weapon.h"
#include "player/weapons/weapon_catalogue.h"

namespace cubeburst {

namespace {

bool DoesALevelFollow() {
    // The current level counts from 1, so the same number is the next level counted from 0. In
    // level 3 of 10 it is 3, which Open presents as "Level 4". In level 10 the test 10 < 10 fails,
    // and nothing follows.
    const int current = SceneManagement::LevelIndex();
    const auto& launch = LaunchController::Instance;
    return current != SceneManagement::kNoLevel && launch && current < launch->levelCount();
}

} // namespace

void ShowPicture(const Ref<Image>& image, const Asset<Texture>& picture) {
    if (!image) return;
    image->sprite = picture;
    image->SetEnabled(static_cast<bool>(picture));
}

RECORD(UIWeaponReward) {
    FIELDS(settings, element);
}

RECORD(UIWeaponReward::Element) {
    FIELDS(id, sprUnlock, sprLock);
}

bool UIWeaponReward::Element::IsEarned() const {
    // Unarmed stands for no reward, so it is ruled out before the saved data is asked.
    return id != WeaponID::Unarmed && Data::WeaponUnlocked(id);
}

UIWeaponReward::Element UIWeaponReward::GetElement(int level) const {
    const auto catalogue =
        settings ? settings : Asset<PlayerWeaponSettings>::Load(PlayerWeaponSettings::kDocument);
    if (IndexUtility::OutOfBounds(catalogue->unlockables, level)) return {};
    const WeaponID id = catalogue->unlockables[level];
    // The first entry with the id wins, so a later duplicate has no effect.
    if (const auto listed = std::ranges::find(element, id, &Element::id); listed != element.end())
        return *listed;
    const Ref<Weapon> weapon = (*catalogue)[id];
    // The order follows Element's fields: the weapon's own sprite is the unlocked picture, and the
    // grey one the locked. Without a weapon the empty element has no picture, and ShowPicture then
    // hides the image.
    return weapon ? Element{id, weapon->mySprite, weapon->greySprite} : Element();
}

void UIWeaponReward::SetWeaponsID(const std::vector<WeaponID>& ids) {
    // Pairs the lists by position and stops at the shorter one. With three ids and five elements,
    // the last two elements keep their ids. The pictures stay where they are, so the ids must come
    // in the order of the pictures.
    for (std::size_t index = 0; index < std::min(ids.size(), element.size()); ++index)
        element[index].id = ids[index];
}

COMPONENT(UIDifficultyButton) {
    FIELDS(image, toggle, unselected, selected);
    OPERATIONS(Select, Unselect, ToggleValueChange);
}

void UIDifficultyButton::Choose(bool chosen) {
    if (toggle) toggle->SetOn(chosen);
    // Set directly as well as in ToggleValueChange, so that a button without a toggle still shows
    // its state.
    if (image) image->sprite = chosen ? selected : unselected;
}

void UIDifficultyButton::ToggleValueChange() {
    if (image && toggle) image->sprite = toggle->IsOn() ? selected : unselected;
}

COMPONENT(UIDifficultySelection) {
    FIELDS(level, title, content1, content2, imageWeapon, playButton, closeButton, difficultyButton,
           weaponReward);
    OPERATIONS(Open, SetMode, Play, Close, RemovePopup);
}

void UIDifficultySelection::OnStart() {
    for (int mode = 0; mode < std::ssize(difficultyButton); ++mode) {
        // The position in the list is the mode that gets stored, so reordering the buttons changes
        // their meaning. An empty slot is skipped but still uses up its number.
        if (difficultyButton[mode])
            difficultyButton[mode]->AddOnUp(*this, [this, mode] { SetMode(mode); });
    }
}

void UIDifficultySelection::OnEnable() {
    if (playButton) playButton->up.Add(*this, &UIDifficultySelection::Play);
    if (closeButton) closeButton->up.Add(*this, &UIDifficultySelection::Close);
    SetMode(Data::DifficultySelected());
}

void UIDifficultySelection::OnDisable() {
    if (playButton) playButton->up.Remove(*this);
    if (closeButton) closeButton->up.Remove(*this);
}

void UIDifficultySelection::Open() {
    if (!DoesALevelFollow()) return;
    // The setters below all read this field, so it must be set before them.
    level = SceneManagement::LevelIndex();
    SetTitle();
    SetContent1();
    SetContent2();
    SetWeaponSprite();
    object().SetActive(true);
}

void UIDifficultySelection::SetTitle() const {
    SetText(title, fmt::format("Level {}", level + 1));
}

void UIDifficultySelection::SetContent1() const {
    SetText(content1, fmt::format("Mission: Defeat {}  enemies", TimeManager::Enemies(level)));
}

void UIDifficultySelection::SetContent2() const {
    if (weaponReward.GetElement(level).IsEarned()) {
        SetText(content2, "You have already unlocked the permanent weapon");
    } else {
        SetText(content2, fmt::format("Finish mission within {} and get this permanent weapon",
                                      TimeManager::FormatTimeRequire(level)));
    }
}

void UIDifficultySelection::SetWeaponSprite() const {
    ShowPicture(imageWeapon, weaponReward.GetSprite(level));
}

void UIDifficultySelection::SetMode(int mode) {
    // The manager is optional here: without one the choice is still stored in Data, from where
    // OnEnable reads it back.
    if (Locator::Fetch(manager)) manager->DifficultySelected(mode);
    Data::DifficultySelected(mode);
    if (difficultyButton.empty()) return;
    // The clamp only picks the button to select: with three buttons, a mode of 5 gives index 2. An
    // empty list has no valid index, hence the return above.
    if (const auto& button = difficultyButton[IndexUtility::Clamp(difficultyButton, mode)])
        button->Select();
}

void UIDifficultySelection::Play() {
    object().SetActive(false);
    UIManager::LoadScene(SceneName::OfLevel(level + 1));
}

void UIDifficultySelection::Close() {
    object().SetActive(false);
    UIManager::LoadScene(SceneName::kLevelSelect);
}

COMPONENT(LevelStartButton) {
    OPERATIONS(OnClick);
}

void LevelStartButton::OnEnable() {
    if (!DoesALevelFollow()) object().SetActive(false);
}

void LevelStartButton::OnClick() {
    const auto& root = UIManager::instance;
    if (root && root->difficultySelection) root->difficultySelection->Open();
}

} // namespace cubeburst
