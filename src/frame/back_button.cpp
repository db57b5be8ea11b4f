/*
 * Acts on the back key when it comes up, not when it goes down. Update notes the press and calls
 * Press once the key is released; Press closes the top pop-up or, in the tutorial and the weapon
 * upgrade scene, leaves for the menu.
 */
#include "frame/back_button.h"

#include "engine/input/input.h"
#include "frame/locator.h"
#include "frame/scene_management.h"
#include "levels/guided/tutorial_manager.h"
#include "levels/shop/ui_weapon_upgrade_screen.h"

namespace cubeburst {

const ResetWithEngine BackButton::reset([] {
    popup.clear();
    awaitingRelease = false;
});

// Pop-ups may leave in any order, and one that is not listed is ignored.
void BackButton::RemovePopup(IPopup& value) {
    if (const auto first = std::ranges::find(popup, &value); first != popup.end())
        popup.erase(first);
}

void BackButton::Update() {
    if (Input::BackPressed()) {
        awaitingRelease = true;
    } else if (awaitingRelease && !Input::Held("Back Key") && !Input::Held("Menu Cancel")) {
        awaitingRelease = false;
        Press();
    }
}

void BackButton::IgnoreRelease() {
    // Clearing the flag alone is not enough: an Update later in this frame would still see the
    // press and set it again.
    Input::ConsumeBack();
    awaitingRelease = false;
}

void BackButton::Press() {
    if (IPopup* const top = TopPopup()) {
        // The entry is not popped here, since the pop-up takes itself off the stack when it is
        // disabled.
        top->RemovePopup();
        return;
    }
    if (SceneManagement::IsTutorial()) {
        if (const auto tutorial = Locator::Get<TutorialManager>()) tutorial->SkipWithBackButton();
    } else if (SceneManagement::Name() == SceneName::kWeaponUpgrade) {
        if (const auto shop = Locator::Get<UIWeaponUpgradeScreen>()) shop->Close();
    } else {
        return;
    }
    // A scene change that is already pending must not be followed by a second load.
    if (!Scenes::IsReplacePending()) SceneManagement::Load(SceneName::kMenu);
}

COMPONENT(BackKeyAction) {
    FIELDS(onBack);
    ORDER(-500);
}

void BackKeyAction::OnFrame() {
    if (!Input::BackPressed()) return;
    Input::ConsumeBack();
    onBack();
}

} // namespace cubeburst
