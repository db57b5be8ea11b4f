#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// The shop in which cubes buy weapons and upgrades.
class UIWeaponUpgradeScreen : public Component {
    DECLARE_COMPONENT(UIWeaponUpgradeScreen, Component);

public:
    /// Leaves the shop for the menu.
    void Close();

private:
    void OnCreate() override;
};

} // namespace cubeburst
