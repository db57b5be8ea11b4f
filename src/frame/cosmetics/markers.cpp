// Components that scenes may carry but that do nothing in play. No code refers to them.

#include "engine/prelude.h"

namespace cubeburst {
namespace {

class PlayerPresets : public Component {
    DECLARE_COMPONENT(PlayerPresets, Component);
};
COMPONENT(PlayerPresets) {}

class README : public Component {
    DECLARE_COMPONENT(README, Component);
};
COMPONENT(README) {}

class AutoAndroidOff : public Component {
    DECLARE_COMPONENT(AutoAndroidOff, Component);
};
COMPONENT(AutoAndroidOff) {}

class StaminaCanvasFix : public Component {
    DECLARE_COMPONENT(StaminaCanvasFix, Component);

    Ref<Component> m_CanvasRender;
};
COMPONENT(StaminaCanvasFix) {
    FIELDS(m_CanvasRender);
}

class ToggleUIButton : public Component {
    DECLARE_COMPONENT(ToggleUIButton, Component);

    std::vector<Ref<Object>> m_Buttons;
};
COMPONENT(ToggleUIButton) {
    FIELDS(m_Buttons);
}

class GamePauseTool : public Component {
    DECLARE_COMPONENT(GamePauseTool, Component);

    static void PauseTheGame() {}
    static void ResumeTheGame() {}

    bool gamePausedByAd = false;
};
COMPONENT(GamePauseTool) {
    FIELDS(gamePausedByAd);
    OPERATIONS(PauseTheGame, ResumeTheGame);
}

/// The range of a bloom, which the renderer does not draw.
class BloomControllerPingPong : public Component {
    DECLARE_COMPONENT(BloomControllerPingPong, Component);

    float minValue = 0.5f, maxValue = 8, t = 0, changeValue = 0;
};
COMPONENT(BloomControllerPingPong) {
    FIELDS(minValue, maxValue, t, changeValue);
}

/// Lists of names, for artists.
struct MaterialsData {
    DECLARE_RECORD(MaterialsData);

    std::vector<std::string> Material, Texture;
};
RECORD(MaterialsData) {
    FIELDS(Material, Texture);
}
ASSET(MaterialsData, "material_lists/");

} // namespace
} // namespace cubeburst
