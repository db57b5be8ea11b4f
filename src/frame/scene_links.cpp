/*
 * Sends the player on to another scene, either when a click calls for the one named in a field, or
 * by itself after a delay counted in real time.
 */
#include "frame/scene_links.h"

#include "engine/prelude.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"

namespace cubeburst {

COMPONENT(LoadScene) {
    FIELDS(LevelToLoad);
    OPERATIONS(OnClick);
}

void LoadScene::OnStart() {
    if (LevelToLoad.empty()) LevelToLoad = object().name;
}

void LoadScene::OnClick() {
    SceneManagement::Load(LevelToLoad);
}

COMPONENT(LoadSceneAfterDelay) {
    FIELDS(delayLength, goToTutorial);
    OPERATIONS(GoToScene);
}

void LoadSceneAfterDelay::OnStart() {
    Start(GoAfterDelay());
}

Routine LoadSceneAfterDelay::GoAfterDelay() {
    Time::SetTargetFrameRate(60);
    co_await WaitForRealSeconds(delayLength);
    GoToScene();
}

void LoadSceneAfterDelay::GoToScene() {
    // A stored 2 still leads to the tutorial, while 3 goes on to the next build index.
    if (goToTutorial && Preferences::GetInt(Pref::kTutorial) < Pref::kTutorialPassed) {
        SceneManagement::Load(SceneName::kTutorial);
    } else {
        SceneManagement::Load(SceneManagement::Index() + 1);
    }
}

} // namespace cubeburst
