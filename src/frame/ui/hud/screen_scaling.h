#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class NewRadarScript;
class Text;

/// Widens a radar's range once, by how much wider the screen is than a small phone's.
class RadarScalingScript : public Component {
    DECLARE_COMPONENT(RadarScalingScript, Component);

public:
    Ref<NewRadarScript> m_RadarDistance;

protected:
    void OnStart() override;
};

/// Does the same to the font sizes of a HUD that is laid out in pixels.
class TextScalingScript : public RadarScalingScript {
    DECLARE_COMPONENT(TextScalingScript, RadarScalingScript);

public:
    Ref<Text> m_ZoomText, m_ReloadText, m_JumpText, m_RunText, m_CrouchText, m_TapText;
    Ref<Text> m_HealthText, m_AmmoText, m_LevelNumberText, m_LevelTimerText, m_EnemyText;
    Ref<Text> m_DeathScriptText, m_DeathTimerText, m_DeathNoThanksText;
    Ref<Text> m_LevelCompletedText1, m_LevelCompletedText2, m_LevelCompletedText3,
        m_LevelCompletedText4;

private:
    void OnStart() override;
};

/// Names the menu's trailer text, which keeps its size.
class TextScalingMenuScript : public Component {
    DECLARE_COMPONENT(TextScalingMenuScript, Component);

public:
    Ref<Text> m_VideoGameTrailerText;
};

} // namespace cubeburst
