#include "levels/shop/ui_weapon_upgrade_screen.h"

#include "frame/locator.h"
#include "frame/scene_management.h"
#include "frame/ui/ui_manager.h"

namespace cubeburst {

COMPONENT(UIWeaponUpgradeScreen) {
    OPERATIONS(Close);
}

void UIWeaponUpgradeScreen::OnCreate() {
    Locator::Add(*this);
}

void UIWeaponUpgradeScreen::Close() {
    Switch(UIManager::instance, true);
    UIManager::LoadScene(SceneName::kMenu);
}

} // namespace cubeburst
