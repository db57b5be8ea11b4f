#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"

namespace cubeburst {

class AudioSource;
class Text;

/// Shows the cube balance as it was when the label was switched on.
class CubesAmountText : public Component {
    DECLARE_COMPONENT(CubesAmountText, Component);

private:
    void OnEnable() override;

    Ref<Text> MyText; // its own object's, unless set
};

/// A counter that runs after the cube balance, changing its colour and size while it counts.
class CubePickupUI : public Component {
    DECLARE_COMPONENT(CubePickupUI, Component);

public:
    void SetLabel(float value);

private:
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void Count();
    void ShowCounting(bool earning);
    void Resize();

    Ref<Text> label;
    Ref<Transform> panel;
    Asset<Sound> EarningSound, SpendingSound;
    Ref<AudioSource> audioSource;
    float Acceleration = 50; // cubes a second, each second
    float scaleSpeed = 2.5f; // a second
    float textNormalScale = 1;
    float textLargeScale = 2;
    float textSmallScale = 0.5f;
    Color EarningColor = Color::green;
    Color SpendingColor = Color::red;

    Color regularColor;
    float currentBalance = 0;
    float targetBalance = 0;
    float velocity = 0;
    float textCurrentScale = 1;
    bool playingSound = false; // one sound for each count
};

} // namespace cubeburst
