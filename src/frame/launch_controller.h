#pragma once

#include "engine/prelude.h"
#include "engine/render/texture.h"

namespace cubeburst {

/// Lives for the whole run: the first defaults, the sign-in and the back key.
class LaunchController : public Component {
    DECLARE_COMPONENT(LaunchController, Component);

public:
    enum class Studio { Quorvane, Lintmarsh, Pemberlute, Ostrevel };

    static constexpr int kUsualAutoWatchTime = 15;

    inline static Ref<LaunchController> Instance;
    /// Raised after every successful sign-in.
    inline static Event<> m_action;

    bool AsyncLoading = true;
    bool desktop = false;

    /// The number of numbered levels.
    int levelCount() const { return _levels; }
    /// The seconds for which a revive is offered.
    int autoWatchTime() const { return _autoWatchTime; }
    Studio studio() const { return _studio; }
    const std::string& Email() const;

    void GooglePlayLogIn();
    void GooglePlayLogout();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    Routine GPSInit();

    int _levels = 0;
    int _autoWatchTime = kUsualAutoWatchTime;
    Studio _studio = Studio::Quorvane;
};

/// Shows the frame time in the top left corner.
class FPSDisplay : public Component {
    DECLARE_COMPONENT(FPSDisplay, Component);

public:
    float deltaTime = 0; // smoothed

private:
    void OnFrame() override;
    void OnOverlay() override;
};

/// Keeps the buttons' pictures loaded for the whole run.
class TextureManager : public Component {
    DECLARE_COMPONENT(TextureManager, Component);

public:
    inline static Ref<TextureManager> Instance;

    std::vector<Asset<Texture>> m_DeathScriptTextureButtons, m_LevelWonTextureButtons;

private:
    void OnCreate() override;
};

/// Notes what kind of device the game runs on.
class DetectDeviceType : public Component {
    DECLARE_COMPONENT(DetectDeviceType, Component);

public:
    enum class DeviceType { Unknown, Handheld, Console, Desktop };

    inline static Ref<DetectDeviceType> instance;

    DeviceType deviceType = DeviceType::Unknown;

private:
    void OnCreate() override;
    void OnStart() override;
};

/// Switches the video service off and on after every load, so that it prepares for each scene.
class CrossPlatformAdsManager : public Component {
    DECLARE_COMPONENT(CrossPlatformAdsManager, Component);

public:
    Ref<Component> videoService;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Turns all sound down to a whisper.
class MasterVolume : public Component {
    DECLARE_COMPONENT(MasterVolume, Component);

private:
    void OnStart() override;
};

} // namespace cubeburst
