/*
 * Gives other code one place to find the HUD's texts, through a shared instance, and passes the
 * skip button's press on to the tutorial.
 */
#include "frame/ui/hud/ui_information_manager.h"

#include "engine/scene/scenes.h"
#include "engine/ui/text.h"
#include "frame/locator.h"
#include "levels/guided/tutorial_manager.h"
#include "levels/results/weapon_image_swap.h"

namespace cubeburst {

COMPONENT(UIInformationManager) {
    FIELDS(m_LevelText, m_TimerText, m_EnemyText, m_HealthText, m_AmmoText, m_ArmorText,
           m_LevelCompleteEnemyText, m_LevelCompleteTimerText, m_LevelCompletedInTimeText,
           m_LevelCompleteWeaponText, m_CongratsWeaponImage, SkipTutorialButton, m_OutOfTime);
    OPERATIONS(SkipTutorial);
}

void UIInformationManager::OnCreate() {
    // The first component created is kept, and a later one does not replace it while it is set.
    if (!instance) instance = this;
    // Every scene load hides the skip button, so a tutorial has to show it afterwards.
    Scenes::Loaded().Add(*this,
                         [this](const SceneInfo&, LoadMode) { Switch(SkipTutorialButton, false); });
}

void UIInformationManager::SkipTutorial() {
    if (const auto tutorial = Locator::Get<TutorialManager>()) tutorial->Skip();
}

} // namespace cubeburst
