/*
 * Brings up the loading screen, starts a scene load and moves the bar until it is full. LoadAsync
 * switches the object on and starts ShowProgress, which watches the load frame by frame. When the
 * bar reaches 100, ShowProgress hides the object, and only then raises `onLoaded`. OnDisable
 * raises `onClose`, so that event also fires when something else hides the screen.
 */
#include "frame/ui/ui_loading.h"

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frame/locator.h"
#include "frame/scene_management.h"
#include "frame/ui/ui_manager.h"

namespace cubeburst {
namespace {

constexpr float kComplete = 100;
constexpr float kRampSeconds = 0.5f;

/// Listeners that are added while it is raised wait for the next time.
void RaiseOnce(Event<>& event) {
    const Event<> due = event;
    // Cleared before the call, not after it, or a listener added meanwhile would be thrown away.
    event.Clear();
    due();
}

} // namespace

COMPONENT(UILoading) {
    FIELDS(onLoaded, onClose, loadingBar, loadingLabel, element);
    // The cast picks one of the two overloads; the bare name would be ambiguous.
    lister.Method("LoadAsync",
                  static_cast<void (UILoading::*)(std::string_view)>(&UILoading::LoadAsync));
    OPERATIONS(RemovePopup);
}

void UILoading::OnCreate() {
    Locator::Add(*this);
}

void UILoading::OnStart() {
    if (!UIManager::instance) return;
    UIManager::instance->m_TipSlider = loadingBar;
    UIManager::instance->m_LoadingText = loadingLabel;
}

void UILoading::OnEnable() {
    BackButton::AddPopup(*this);
    // The upper bound is left out, so three tips give 0, 1 or 2. The index is kept so that
    // OnDisable hides the same tip.
    elementIndex = Random().Range(0, static_cast<int>(element.size()));
    ShowTip(true);
}

void UILoading::OnDisable() {
    ShowTip(false);
    BackButton::RemovePopup(*this);
    RaiseOnce(onClose);
}

void UILoading::ShowTip(bool on) {
    if (elementIndex < std::ssize(element)) Switch(element[elementIndex], on);
}

void UILoading::LoadAsync(std::string_view sceneName) {
    object().SetActive(true);
    asyncOperation = SceneManagement::LoadAsync(sceneName);
    // Two runs of ShowProgress would fight over one bar. Listeners of the earlier load stay in
    // `onLoaded` and are called when this one is through.
    loadingCoroutine.Stop();
    // A bar still full from the last load would end the loop in ShowProgress at once.
    loadingBar->SetValue(0);
    loadingCoroutine = Start(ShowProgress());
}

void UILoading::LoadAsync(std::string_view sceneName, std::function<void()> callback) {
    LoadAsync(sceneName);
    if (callback) onLoaded.Add(*this, std::move(callback));
}

void UILoading::AddOnClose(std::function<void()> callback) {
    if (callback) onClose.Add(*this, std::move(callback));
}

void UILoading::SetLoadingBar(float from, float to, float time) {
    loadingBar->SetValue(Lerp(from, to, time));
}

// `time` counts ramps of half a second, so even a finished load takes that long to fill the bar.
// With a target of 90 and a frame of 0.1 s, `time` becomes 0.2 and the bar 18, while the label
// already says 90.
Routine UILoading::ShowProgress() {
    for (float time = 0; loadingBar->GetValue() < kComplete;) {
        // A load that failed or gave way to another is over too.
        const float target =
            asyncOperation->isDone ? kComplete : asyncOperation->progress * kComplete;
        time += Time::Delta() / kRampSeconds;
        SetLoadingBar(0, target, time);
        SetText(loadingLabel, fmt::format("Loading {}%", RoundToInt(target)));
        co_await NextFrame();
    }
    object().SetActive(false);
    RaiseOnce(onLoaded);
}

// Goes back one step: from a level to the level selection, from there or the tutorial to the menu.
// In other scenes it does nothing.
void UILoading::RemovePopup() {
    if (SceneManagement::IsLevel()) {
        SceneManagement::Load(SceneName::kLevelSelect);
    } else if (SceneManagement::IsTutorial() ||
               SceneManagement::Name() == SceneName::kLevelSelect) {
        SceneManagement::Load(SceneName::kMenu);
    }
}

} // namespace cubeburst
