/*
 * Drives four independent HUD parts: a hit splash that fades by alpha, a slider's label, a shield
 * badge's closing signal and a stamina bar.
 */
#include "frame/ui/hud/hud_parts.h"

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frame/ui/ui_manager.h"

namespace cubeburst {

COMPONENT(BloodController) {
    FIELDS(FadeRate);
    OPERATIONS(ResetFade, FadeOut);
}

void BloodController::OnCreate() {
    image = Get<Image>();
    targetAlpha = image->color.a;
}

void BloodController::ResetFade() {
    if (image) image->color = Color::white;
}

void BloodController::OnFrame() {
    constexpr float kInvisible = 0.02f;
    // Each frame takes a share of what is left, so alpha nears 0 without reaching it and needs the
    // cut-off. With FadeRate 1 the way from 1 to 0.02 takes about 3.9 seconds. Hiding the object
    // restores full white through OnDisable, ready for the next splash.
    image->SetAlpha(Lerp(image->color.a, targetAlpha, FadeRate * Time::Delta()));
    if (image->color.a <= kInvisible) object().SetActive(false);
}

COMPONENT(SensitivityPercentage) {
    FIELDS(m_Slider);
    OPERATIONS(ChangeText);
}

void SensitivityPercentage::OnStart() {
    m_Text = Get<Text>();
    ChangeText();
    m_Slider->onValueChanged.Add(*this, [this](float) { ChangeText(); });
}

void SensitivityPercentage::ChangeText() {
    // A slider at 4.5 reads 45%.
    SetText(m_Text, fmt::format("{:.7g}%", m_Slider->GetValue() * 10));
}

COMPONENT(ShieldPanel) {
    OPERATIONS(Closed);
}

void ShieldPanel::Closed() {
    if (const auto root = GetInParents<UIManager>()) root->DisableInvulnerabilityPanelEvent();
}

COMPONENT(FPSUI) {
    FIELDS(StaminaBar);
    OPERATIONS(SetStamina);
}

void FPSUI::SetStamina(float current, float maximum) {
    if (StaminaBar) StaminaBar->SetValue(Divide(current, maximum));
}

} // namespace cubeburst
