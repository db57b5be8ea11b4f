/*
 * Scene objects that react to a press on their own collider: one loads a scene, one sells a gun,
 * one loads a level that is open. IsOpen decides both for the level buttons and for the locks over
 * them, so the two agree. The locks are gone through only while the kLocksChanged flag is up, and
 * a gun's ownership is read once at start and then kept in memory.
 */
#include "levels/older/older_menu.h"

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "frame/data.h"
#include "frame/launch_controller.h"
#include "frame/locator.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/ui/ui_loading.h"
#include "frame/ui/ui_manager.h"

namespace cubeburst {
namespace {

/// This menu counts its levels from the main menu's build index.
bool IsOpen(int number) {
    // Level 1 needs no saved flag. With the menu at build index 3, level 2 asks for the flag of 2
    // + 3 + 1 = 6.
    return number == 1 ||
           Data::GetBool(Pref::LevelUnlocked(number + SceneManagement::MenuIndex() + 1));
}

} // namespace

COMPONENT(ButtonClick) {
    FIELDS(ButtonLocation);
}

void ButtonClick::OnPointerDown(const PointerEvent&) {
    SceneManagement::Load(ButtonLocation);
}

COMPONENT(BuyGun) {
    FIELDS(gunCost, gunName, GunNameStyle, GunBGStyle, offsetx, offsety, offset, GunClicked,
           CashRegister, FailSound, isPurchased, gunInfo);
}

void BuyGun::OnStart() {
    gunName = object().name;
    isPurchased = Preferences::GetInt(gunName) > 0;
}

void BuyGun::OnOverlay() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    GunNameStyle.fontSize = GunBGStyle.fontSize = ScreenSize().x / 45;
    // Only z is taken from offset itself; x and y are overwritten from their own fields on each
    // pass.
    offset = {offsetx, offsety, offset.z};
    gunInfo = isPurchased ? "Owned" : std::to_string(gunCost);

    const Vec3 point = camera->WorldToScreenPoint(transform().Position() + offset);
    const auto at = [&](float right, float down) {
        // The y axis is turned over here: on a screen 1080 high, a point at 800 is drawn at 280.
        return Rect{point.x + right, static_cast<float>(ScreenSize().y) - point.y + down, 0, 0};
    };
    const Overlay overlay(2);
    // The two shadow copies come first, so that the price drawn last lies over them.
    overlay.Label(at(2, 2), gunInfo, GunBGStyle);
    overlay.Label(at(-2, 2), gunInfo, GunBGStyle);
    overlay.Label(at(0, 0), gunInfo, GunNameStyle);
}

void BuyGun::OnPointerDown(const PointerEvent&) {
    const Ref<AudioSource> source = Get<AudioSource>();
    source->PlayOneShot(GunClicked);
    if (isPurchased) return;
    const int balance = Preferences::GetInt(Pref::kCurrency);
    if (balance < gunCost) return source->PlayOneShot(FailSound);

    // The key is the one OnStart reads back as a number above zero. Both the flag and the new
    // balance are set before the one Save.
    Data::SetBool(gunName, true);
    Preferences::SetInt(Pref::kCurrency, balance - gunCost);
    Preferences::Save();
    isPurchased = true;
    source->PlayOneShot(CashRegister);
}

COMPONENT(LevelButton) {
    FIELDS(LevelToLoad, AsyncLoading);
}

void LevelButton::OnStart() {
    launchController = Locator::Get<LaunchController>();
    managerUI = Locator::Get<UIManager>();
    AsyncLoading = Data::FlagOr(Pref::kAsyncLoading, AsyncLoading);
    if (LevelToLoad.empty()) LevelToLoad = object().name;
}

void LevelButton::OnPointerDown(const PointerEvent&) {
    const std::string& name = object().name;
    const std::optional<int> digit =
        name.empty() ? std::nullopt : ParseInt(name.substr(name.size() - 1));
    // An empty name, or one whose last character is no digit, gives no number, and the press does
    // nothing.
    if (!launchController || !digit || !IsOpen(*digit)) return;
    if (AsyncLoading && managerUI && managerUI->Loader()) {
        managerUI->Loader()->LoadAsync(LevelToLoad);
    } else {
        SceneManagement::Load(LevelToLoad);
    }
}

COMPONENT(LevelLockControl) {
    FIELDS(locks);
}

void LevelLockControl::OnStart() {
    launchController = Locator::Get<LaunchController>();
    // Raised at start so that the first frame goes through the locks even if no level was opened
    // since.
    Data::SetBool(Pref::kLocksChanged, true);
}

void LevelLockControl::OnFrame() {
    if (!launchController || !Data::GetBool(Pref::kLocksChanged)) return;
    // The place in the list gives the level, so the order of locks matters. Locks are only
    // switched off here, never on.
    for (int number = 1; const Ref<Object>& lock : locks) {
        if (IsOpen(number++)) Switch(lock, false);
    }
    Data::SetBool(Pref::kLocksChanged, false);
}

} // namespace cubeburst
