#pragma once

#include <string>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/scene/scenes.h"
#include "engine/ui/overlay.h"

namespace cubeburst {

class UIManager;

/// One of the simple screens from before the retained UI, drawn on the overlay.
class GuiTemp : public Component {
    DECLARE_COMPONENT(GuiTemp, Component);

public:
    enum class Level { Menu, Score, Credits, Settings, LevelSelect, GameOver, Store };

    Level level = Level::Menu;
    bool AsyncLoading = false;
    std::vector<Asset<Texture>> imgs;
    OverlayStyle GameStyle;
    Asset<Sound> ButtonClicked;
    std::string ProjectLeader, Designer, Programmer;

    void OnBackButtonPressed(bool canExit);
    /// Plays most of the sound, and then loads the scene.
    Routine MyDelay(std::string sceneName, Asset<Sound> sound);

private:
    /// The entries of `imgs`.
    enum class Art {
        Back = 0,
        LeftButton = 5,
        RightButton = 6,
        Won = 10,
        Lost = 12,
        Next = 13,
        Retry = 15
    };

    void OnStart() override;
    void OnOverlay() override;
    void MeasureScreen();
    Asset<Texture> PictureOf(Art art) const;
    /// The place of the button that leads on, above the left one.
    Rect MainButton() const;
    void Click() const;
    void DrawScore(const Overlay& overlay);
    void DrawCredits(const Overlay& overlay);
    void DrawGameOver(const Overlay& overlay) const;
    void LoadNextLevel();

    // Only carried
    Asset<Sound> FailSound;
    int GoldSize = 0, SliderSize = 0, LoadingSize = 0;
    Rect defaultRect;

    // The layout grid, in pixels
    float marg_x = 0, marg_y = 0, pos_x = 0, pos_y = 0, width_x = 0, height_y = 0;

    Ref<Object> LevelLoader;
    float sensitivitySlider = 0;
    bool isLoading = false;
    bool creditAdShowed = false;
    bool startingOffer = true;
    bool m_ClockAlreadyBeaten = false;
};

/// Loads a scene when a message asks for it, shows the progress on the UI root's loading bar, and
/// removes itself afterwards.
class LoadingComponent : public Component {
    DECLARE_COMPONENT(LoadingComponent, Component);

public:
    Asset<Sound> loadingAudio;
    std::string loadingText = "Loading Now...";
    TextStyle loadingTextFont;
    Color loadingTextColor;
    int loadingTextSize = 5;
    Vec2 loadingBarPosition;
    bool normalized = false; // the bar's position is a share of the screen
    float startDelay = 1;    // seconds for which it outlives the load

    /// Takes a scene's name or its build index.
    void LoadNextLevel(const Value& scene);

private:
    void OnStart() override;
    void OnFrame() override;
    void OnOverlay() override;
    void OnDisable() override;

    // Only carried
    Asset<Texture> backgroundImage, loadingBarImage, emptyBarImage;
    float loadingBarHeight = 25;
    bool showProgressPercentage = true;

    Ref<UIManager> managerUI;
    LoadHandle asy;
    OverlayStyle textStyle;
    bool leaving = false;
};

} // namespace cubeburst
