/*
 * Multiplies pixel sizes by the screen's width relative to a 414 pixel phone, when a component
 * starts. Scaled does the sum for the radar's distance and the HUD's font sizes alike.
 * TextScalingScript runs its base class's start first, so one component covers both. Each result
 * overwrites the value it came from, so scaling twice would compound.
 */
#include "frame/ui/hud/screen_scaling.h"

#include "engine/scene/engine.h"
#include "engine/ui/text.h"
#include "frame/ui/hud/radar.h"

namespace cubeburst {
namespace {

constexpr float kSmallPhoneWidth = 414; // pixels

float WidthFactor() {
    return static_cast<float>(ScreenSize().x) / kSmallPhoneWidth;
}

/// The factor counts in whole tenths.
int Scaled(int size) {
    // Multiplying before dividing keeps the tenths in whole numbers. At 1080 pixels the factor
    // 2.608 becomes 26, and size 14 gives 364 / 10 = 36. A 360 pixel screen gives 8 and shrinks 14
    // to 11.
    return size * TruncateToInt(WidthFactor() * 10) / 10;
}

} // namespace

COMPONENT(RadarScalingScript) {
    FIELDS(m_RadarDistance);
}

void RadarScalingScript::OnStart() {
    if (m_RadarDistance) m_RadarDistance->distance = Scaled(m_RadarDistance->distance);
}

COMPONENT(TextScalingScript) {
    FIELDS(m_ZoomText, m_ReloadText, m_JumpText, m_RunText, m_CrouchText, m_TapText, m_HealthText,
           m_AmmoText, m_LevelNumberText, m_LevelTimerText, m_EnemyText, m_DeathScriptText,
           m_DeathTimerText, m_DeathNoThanksText, m_LevelCompletedText1, m_LevelCompletedText2,
           m_LevelCompletedText3, m_LevelCompletedText4);
}

void TextScalingScript::OnStart() {
    Log::Debug("{} FIX", WidthFactor());
    RadarScalingScript::OnStart();
    for (const Ref<Text>& text :
         {m_ZoomText, m_ReloadText, m_JumpText, m_RunText, m_CrouchText, m_TapText, m_HealthText,
          m_AmmoText, m_LevelNumberText, m_LevelTimerText, m_EnemyText, m_DeathScriptText,
          m_DeathNoThanksText, m_DeathTimerText, m_LevelCompletedText1, m_LevelCompletedText2,
          m_LevelCompletedText3, m_LevelCompletedText4}) {
        if (text) text->fontSize = Scaled(text->FontSize());
    }
}

COMPONENT(TextScalingMenuScript) {
    FIELDS(m_VideoGameTrailerText);
}

} // namespace cubeburst
