#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"
#include "engine/render/material.h"

namespace cubeburst {

class Light;

/// Switches its light off and on in turn.
class LightFlicker : public Component {
    DECLARE_COMPONENT(LightFlicker, Component);

public:
    float interval = 1; // seconds

private:
    void OnStart() override;
    Routine Flicker(Ref<Light> light);
};

/// Gives its mesh a material picked at random, again and again.
class changeSprite : public Component {
    DECLARE_COMPONENT(changeSprite, Component);

public:
    std::vector<Asset<Material>> mats;
    Asset<Material> currentMat;
    float checkTimer = 0; // seconds between changes

private:
    void OnFrame() override;

    float timer = 0;
};

/// Starts the level's theme on the HUD's music player.
class assignLevelMusic : public Component {
    DECLARE_COMPONENT(assignLevelMusic, Component);

public:
    Asset<Sound> levelTheme;

private:
    void OnStart() override;
};

/// Plays its object's sound some time after its start.
class playAudioDelayed : public Component {
    DECLARE_COMPONENT(playAudioDelayed, Component);

public:
    float timer = 0; // seconds

private:
    void OnStart() override;
};

/// Switches its object off some time after it was switched on.
class timedDeactivate : public Component {
    DECLARE_COMPONENT(timedDeactivate, Component);

public:
    int time = 0; // seconds

private:
    void OnEnable() override;
    Routine DeactivateCountdown();
};

/// Shows the HUD's count of enemies.
class enemyTextActivate : public Component {
    DECLARE_COMPONENT(enemyTextActivate, Component);

private:
    void OnStart() override;
};

} // namespace cubeburst
