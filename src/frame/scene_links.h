#pragma once

#include <string>

#include "engine/scene/component.h"

namespace cubeburst {

/// A button's way to a scene.
class LoadScene : public Component {
    DECLARE_COMPONENT(LoadScene, Component);

public:
    /// When empty, the scene that the object is named after.
    std::string LevelToLoad;

    void OnClick();

private:
    void OnStart() override;
};

/// The last step of a launch: on to the tutorial, or to the next scene in build order.
class LoadSceneAfterDelay : public Component {
    DECLARE_COMPONENT(LoadSceneAfterDelay, Component);

public:
    float delayLength = 0.1f; // real seconds
    bool goToTutorial = false;

    void GoToScene();

private:
    void OnStart() override;
    Routine GoAfterDelay();
};

} // namespace cubeburst
