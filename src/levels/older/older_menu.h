#pragma once

#include <string>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/scene/component.h"
#include "engine/ui/overlay.h"

// The first menu: things in a scene that are pressed on their colliders.
namespace cubeburst {

class LaunchController;
class UIManager;

class ButtonClick : public Component {
    DECLARE_COMPONENT(ButtonClick, Component);

public:
    std::string ButtonLocation; // a scene

private:
    void OnPointerDown(const PointerEvent&) override;
};

/// A gun that shows its price and is sold for the older gold. Its object's name is its save key.
class BuyGun : public Component {
    DECLARE_COMPONENT(BuyGun, Component);

public:
    int gunCost = 0;
    OverlayStyle GunNameStyle, GunBGStyle; // the price and its shadow
    // Where the price stands, from the gun
    float offsetx = 0, offsety = 0;
    Vec3 offset;
    Asset<Sound> GunClicked, CashRegister, FailSound;

private:
    void OnStart() override;
    void OnOverlay() override;
    void OnPointerDown(const PointerEvent&) override;

    std::string gunName;
    std::string gunInfo;
    bool isPurchased = false;
};

/// Loads the level whose number ends its object's name, once that is unlocked.
class LevelButton : public Component {
    DECLARE_COMPONENT(LevelButton, Component);

public:
    /// When empty, the scene that the object is named after.
    std::string LevelToLoad;
    bool AsyncLoading = false;

private:
    void OnStart() override;
    void OnPointerDown(const PointerEvent&) override;

    Ref<UIManager> managerUI;
    Ref<LaunchController> launchController;
};

/// Takes the locks off the level buttons, the first of which is level 1's.
class LevelLockControl : public Component {
    DECLARE_COMPONENT(LevelLockControl, Component);

public:
    std::vector<Ref<Object>> locks;

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<LaunchController> launchController;
};

} // namespace cubeburst
