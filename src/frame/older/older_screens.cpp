/*
 * Draws the older menu screens straight onto the overlay, and sees a scene load through to its
 * end. On each overlay pass GuiTemp measures the screen, draws the back button and lets an open
 * starting offer hold back the rest; after that `level` picks what is drawn. Presses lead to
 * SceneManagement, or, for the next level, to a loading object by message. LoadingComponent starts
 * one asynchronous load and polls its handle on the overlay pass. The scenes to load, the kill
 * count and the won-weapon flags come from Preferences.
 */
#include "frame/older/older_screens.h"

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frame/data.h"
#include "frame/locator.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/ui/ui_loading.h"
#include "frame/ui/ui_manager.h"
#include "levels/time_manager.h"
#include "player/props/power_up.h"

namespace cubeburst {
namespace {

constexpr int kDepth = 2;
constexpr float kUsualSensitivity = 3;

// Gives index 0 while there is no time manager. The won-weapon flag is both read and written
// through this index, so the two sides agree on the key.
int LevelIndexOfTimes() {
    return TimeManager::instance ? TimeManager::instance->m_LevelIndex : 0;
}

} // namespace

COMPONENT(GuiTemp) {
    FIELDS(AsyncLoading, imgs, level, ButtonClicked, FailSound, GoldSize, SliderSize, LoadingSize,
           defaultRect, sensitivitySlider);
    FIELDS(ProjectLeader, Designer, Programmer, isLoading, creditAdShowed, startingOffer,
           m_ClockAlreadyBeaten, GameStyle);
    OPERATIONS(OnBackButtonPressed, MyDelay);
}

void GuiTemp::OnStart() {
    AsyncLoading = Data::FlagOr(Pref::kAsyncLoading, AsyncLoading);
    Data::SetBool(Pref::kTouch, Input::IsTouchMode());
    Preferences::Save();
    sensitivitySlider = Preferences::GetFloat(Pref::kSensitivity);
    Data::SetBool(Pref::kPro, AsyncLoading);
    if (sensitivitySlider == 0) Preferences::SetFloat(Pref::kSensitivity, kUsualSensitivity);

    isLoading = false;
    LevelLoader = FindObject("LoadingObject");
    startingOffer = true;
    // Read once, before any score is drawn. DrawScore sets the stored flag on its first pass, and
    // reading it afresh there would replace the reward text on the next one.
    m_ClockAlreadyBeaten = Data::GetBool(Pref::WeaponWon(LevelIndexOfTimes()));
}

// `canExit` matters on the menu alone: the overlay's back button passes false, so a press there
// does not quit. The settings and the store ignore the call.
void GuiTemp::OnBackButtonPressed(bool canExit) {
    switch (level) {
    case Level::Menu:
        if (canExit) Engine::Current().RequestQuit();
        break;
    case Level::Score:
    case Level::GameOver: SceneManagement::Load(SceneName::kLevelSelect); break;
    case Level::Credits:
    case Level::LevelSelect: SceneManagement::Load(SceneName::kMenu); break;
    case Level::Settings:
    case Level::Store: break;
    }
}

Routine GuiTemp::MyDelay(std::string sceneName, Asset<Sound> sound) {
    Get<AudioSource>()->PlayClip(sound);
    // A clip of 2 seconds delays the load by 1.6, and no sound means a wait of 0.
    co_await Seconds(sound ? 0.8f * sound->Length() : 0);
    SceneManagement::Load(sceneName);
}

// Must run before anything is drawn, because the draw methods place everything by these fields. At
// 1200 by 800 pixels the margins are 12 and 10, the grid steps 120 and 100, and the font size 40.
void GuiTemp::MeasureScreen() {
    width_x = static_cast<float>(ScreenSize().x);
    height_y = static_cast<float>(ScreenSize().y);
    marg_x = width_x / 100;
    marg_y = height_y / 80;
    pos_x = width_x / 10;
    pos_y = height_y / 8;
    GameStyle.fontSize = ScreenSize().x / 30;
}

Asset<Texture> GuiTemp::PictureOf(Art art) const {
    const auto index = static_cast<std::size_t>(art);
    // An index beyond the end of the list gives null: `Retry` needs at least 16 pictures.
    return index < imgs.size() ? imgs[index] : nullptr;
}

// Both sides are multiples of `pos_x`, so the button keeps its 3 to 1 shape at any screen size. At
// 1200 by 800 it is 360 by 120 pixels, placed at 144, 562.
Rect GuiTemp::MainButton() const {
    return {2 * marg_x + pos_x, height_y - marg_y - 1.9f * pos_x, 3 * pos_x, pos_x};
}

void GuiTemp::Click() const {
    if (const Ref<AudioSource> source = Get<AudioSource>()) source->PlayOneShot(ButtonClicked);
}

void GuiTemp::OnOverlay() {
    MeasureScreen();
    const Overlay overlay(kDepth);
    if (overlay.Button({pos_x, marg_y, 8 * pos_x, 2 * pos_x}, PictureOf(Art::Back)))
        OnBackButtonPressed(false);
    if (startingOffer) {
        // Any answer but 1 keeps the offer open for another pass. The return then leaves the
        // buttons below undrawn, so they cannot be pressed meanwhile.
        startingOffer = PowerUp::OfferStartPowerUp() != 1;
        return;
    }

    const float bottomRow = height_y - marg_y - pos_x;
    if (overlay.Button({2 * marg_x + pos_x, bottomRow, 3 * pos_x, pos_x},
                       PictureOf(Art::LeftButton)))
        Click();
    if (overlay.Button({width_x - marg_x - 4 * pos_x, bottomRow, 3 * pos_x, pos_x},
                       PictureOf(Art::RightButton)))
        Click();
    if (level == Level::Menu || level == Level::Store) return;

    // The parent's "Levels" child is switched on for the level select alone. The menu and the
    // store have returned by now and leave it as it was.
    if (const Ref<Object> parent = object().Parent())
        Switch(parent->FindChild("Levels"), level == Level::LevelSelect);
    if (level == Level::Score) DrawScore(overlay);
    if (level == Level::Credits) DrawCredits(overlay);
    if (level == Level::GameOver) DrawGameOver(overlay);
    if (level == Level::Settings &&
        overlay.Button({3.2f * pos_x, 4.25f * pos_y, 3.5f * pos_x, 1.3f * pos_y}, "Back To Menu",
                       GameStyle)) {
        SceneManagement::Load(SceneName::kMenu);
    }
}

void GuiTemp::DrawScore(const Overlay& overlay) {
    const auto write = [&](float row, std::string_view text) {
        overlay.Label({2.3f * pos_x, row * pos_y, 6 * pos_x, pos_x}, text, GameStyle);
    };
    overlay.Draw({2 * pos_x, 2.7f * pos_y, 6 * pos_x, 1.5f * pos_x}, PictureOf(Art::Won));
    write(4.2f, fmt::format("You Killed {} Enemies", Preferences::GetInt(Pref::kKilled)));

    if (!TimeManager::instance || !TimeManager::instance->CompletedInTime()) {
        write(5.1f, "but you failed to beat the timer for this level");
    } else if (m_ClockAlreadyBeaten) {
        write(4.55f, "And you beat the level's timer!");
    } else {
        Log::Debug("<color=blue> GuiTemp.OnGUI.WeaponWon: {0} </color>",
                   Preferences::GetInt(Pref::kWeaponWon));
        Data::SetBool(Pref::WeaponWon(LevelIndexOfTimes()), true);
        write(4.9f,
              "for the permanent weapon " + NameOf(TimeManager::Reward(LevelIndexOfTimes())) + "!");
        write(4.55f, "And you beat the level's timer");
    }
    if (overlay.Button(MainButton(), PictureOf(Art::Next))) LoadNextLevel();
}

void GuiTemp::LoadNextLevel() {
    isLoading = true;
    Click();
    const int next = Preferences::GetInt(Pref::kNextLevel);
    // The hand-over needs the setting, a living loading object and a positive result from the
    // message. Short of any of these, the scene is loaded directly.
    const bool handedOver =
        AsyncLoading && LevelLoader && LevelLoader->Send("LoadNextLevel", next) > 0;
    if (!handedOver) SceneManagement::Load(next);
}

void GuiTemp::DrawCredits(const Overlay& overlay) {
    GameStyle.wrap = false;
    // The three lines land on rows 3.25, 3.75 and 4.25.
    float row = 3.25f;
    for (const std::string& line :
         {"Project Manager     -   " + ProjectLeader, "Designer     -   " + Designer,
          "Programmer    -   " + Programmer}) {
        overlay.Label({0.5f * pos_x, row * pos_y, 3.5f * pos_x, 1.3f * pos_y}, line, GameStyle);
        row += 0.5f;
    }
    creditAdShowed = true;
}

void GuiTemp::DrawGameOver(const Overlay& overlay) const {
    overlay.Draw({2 * pos_x, 2.7f * pos_y, 6 * pos_x, 2 * pos_x}, PictureOf(Art::Lost));
    if (overlay.Button(MainButton(), PictureOf(Art::Retry)))
        SceneManagement::Load(Preferences::GetInt(Pref::kCurrentLevel));
}

COMPONENT(LoadingComponent) {
    FIELDS(backgroundImage, loadingBarImage, emptyBarImage, loadingAudio, loadingTextColor,
           loadingTextFont, loadingBarHeight);
    FIELDS(loadingBarPosition, loadingText, loadingTextSize, normalized, showProgressPercentage,
           startDelay);
    // GuiTemp sends this name as text, so the method and the message must be renamed together.
    OPERATIONS(LoadNextLevel);
}

void LoadingComponent::OnStart() {
    managerUI = Locator::Get<UIManager>();
    textStyle = {loadingTextFont, loadingTextSize, loadingTextColor, Align::Center};
    if (!loadingAudio) return;
    const Ref<AudioSource> source =
        Get<AudioSource>() ? Get<AudioSource>() : object().Add<AudioSource>();
    source->loop = true;
    source->playOnAwake = false;
    source->clip = loadingAudio;
}

void LoadingComponent::LoadNextLevel(const Value& scene) {
    // The handle marks a load already asked for, so a second message changes nothing.
    if (asy) return;
    object().KeepAcrossLoads(); // to see the load end
    transform().SetPosition({0, 0, 100});
    transform().SetLocalScale({});
    if (loadingAudio) Get<AudioSource>()->Play();
    // A press that names no scene, as from LoadLevelOnClick, asks for the level that comes next.
    if (scene.IsNull())
        asy = SceneManagement::LoadAsync(Preferences::GetInt(Pref::kNextLevel));
    else if (scene.IsNumber())
        asy = SceneManagement::LoadAsync(TruncateToInt(scene.AsDouble()));
    else
        asy = SceneManagement::LoadAsync(scene.AsText());
}

void LoadingComponent::OnFrame() {
    if (normalized) loadingBarPosition = glm::clamp(loadingBarPosition, 0.f, 1.f);
}

void LoadingComponent::OnOverlay() {
    if (!asy) return;
    if (asy->isDone && !normalized) {
        const int middle = ScreenSize().x / 2;
        Overlay().Label({static_cast<float>(middle), loadingBarPosition.y - 50, 50, 50},
                        loadingText, textStyle);
    }
    if (Locator::Fetch(managerUI)) {
        // A progress of 0.42 sets the slider to 42 and the text to "Loading 42%".
        if (managerUI->m_TipSlider) managerUI->m_TipSlider->SetValue(asy->progress * 100);
        SetText(managerUI->m_LoadingText,
                fmt::format("Loading {}%", RoundToInt(asy->progress * 100)));
    }
    // `leaving` is touched only once the load is done. It lets the destruction be ordered a single
    // time, although this pass repeats during the delay.
    if (asy->isDone && !std::exchange(leaving, true)) object().DestroyAfter(startDelay);
}

void LoadingComponent::OnDisable() {
    if (managerUI) Switch(managerUI->Loader(), false);
}

} // namespace cubeburst
