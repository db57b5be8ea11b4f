#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Image;
class Slider;
class Text;

/// The red splash of a hit, which fades and then hides itself.
class BloodController : public Component {
    DECLARE_COMPONENT(BloodController, Component);

public:
    float FadeRate = 1; // the share of what is left that goes in a second

    void ResetFade();
    void FadeOut() { targetAlpha = 0; }

private:
    void OnCreate() override;
    void OnEnable() override { FadeOut(); }
    void OnDisable() override { ResetFade(); }
    void OnFrame() override;

    Ref<Image> image;
    float targetAlpha = 0;
};

/// Keeps the text beside it reading a sensitivity slider as a percentage.
class SensitivityPercentage : public Component {
    DECLARE_COMPONENT(SensitivityPercentage, Component);

public:
    Ref<Slider> m_Slider;
    Ref<Text> m_Text;

    void ChangeText();

private:
    void OnStart() override;
};

/// Tells the UI root when the shield's badge has finished closing.
class ShieldPanel : public Component {
    DECLARE_COMPONENT(ShieldPanel, Component);

public:
    void Closed();
};

/// A stamina bar for a HUD that has no UI root.
class FPSUI : public Component {
    DECLARE_COMPONENT(FPSUI, Component);

public:
    Ref<Slider> StaminaBar;

    void SetStamina(float current, float maximum);
};

} // namespace cubeburst
