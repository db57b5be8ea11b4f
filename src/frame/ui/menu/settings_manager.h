#pragma once

#include "engine/prelude.h"
#include "frame/back_button.h"

namespace cubeburst {

class Image;
struct Texture;

/// The settings pop-up. In a level it stands in for the pause pop-up, and returns to it.
class SettingsManager : public Component, public IPopup {
    DECLARE_COMPONENT(SettingsManager, Component);

public:
    /// A switch of two lamps: the left is lit while it is on, and the right while it is off.
    struct ToggleButton {
        DECLARE_RECORD(ToggleButton);

        bool on = false;
        Ref<Image> left, right;
        Asset<Texture> onSprite, offSprite;

        bool On() const { return on; }
        void TurnOn(bool value);
        void Press() { TurnOn(!on); }
        void Initialize() { TurnOn(false); }
    };

    Ref<Object> m_CameraMoveTouch;
    Ref<Object> MyPauseCanvas;
    ToggleButton toggleButton;

    void CloseButtonClicked();
    void RemovePopup() override { CloseButtonClicked(); }
    void RateUsClicked() { m_RateUsClicked = true; }
    void ToggleFPS();

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    bool m_RateUsClicked = false;
};

} // namespace cubeburst
