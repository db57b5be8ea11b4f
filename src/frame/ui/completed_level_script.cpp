/*
 * Handles the buttons of the level-complete panel, putting the time scale back to 1 before any
 * scene is loaded or play goes on.
 */
#include "frame/ui/completed_level_script.h"

#include "frame/launch_controller.h"
#include "frame/scene_management.h"
#include "frame/ui/ui_manager.h"

namespace cubeburst {

COMPONENT(CompletedLevelScript) {
    OPERATIONS(TryAgain, NextLevel, GameTrailer);
}

void CompletedLevelScript::TryAgain() {
    Time::SetScale(1);
    SceneManagement::Load(SceneManagement::Index());
}

void CompletedLevelScript::NextLevel() {
    Time::SetScale(1);
    if (!UIManager::instance || !LaunchController::Instance) return;
    // With 10 levels, index 9 only hides the panel, while index 10 loads the level select.
    if (SceneManagement::LevelIndex() < LaunchController::Instance->levelCount()) {
        object().SetActive(false);
    } else {
        SceneManagement::Load(SceneName::kLevelSelect);
    }
}

} // namespace cubeburst
