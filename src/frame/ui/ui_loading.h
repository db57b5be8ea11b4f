#pragma once

#include "engine/prelude.h"
#include "engine/scene/scenes.h"
#include "frame/back_button.h"

namespace cubeburst {

class Slider;
class Text;

/// The loading screen: a bar, a percentage and a tip.
class UILoading : public Component, public IPopup {
    DECLARE_COMPONENT(UILoading, Component);

public:
    // Both forget their listeners once raised. `onClose` comes first, and also when the screen is
    // hidden early.
    Event<> onLoaded, onClose;
    Ref<Slider> loadingBar; // 0..100
    Ref<Text> loadingLabel;
    std::vector<Ref<Object>> element; // the tips

    void LoadAsync(std::string_view sceneName);
    void LoadAsync(std::string_view sceneName, std::function<void()> callback);
    void AddOnClose(std::function<void()> callback);
    void SetLoadingBar(float from, float to, float time);
    void RemovePopup() override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void ShowTip(bool on);
    Routine ShowProgress();

    int elementIndex = 0;
    LoadHandle asyncOperation;
    RoutineHandle loadingCoroutine;
};

} // namespace cubeburst
