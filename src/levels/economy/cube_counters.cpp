/*
 * Writes the stored cube balance into labels, once per enabling in CubesAmountText and frame by
 * frame in CubePickupUI. The counter polls BlockCurrency, so code that changes the balance need
 * not notify it. Count moves the shown number towards the stored one and picks colour and sound;
 * Resize then uses the same difference to grow or shrink the panel.
 */
#include "levels/economy/cube_counters.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"
#include "levels/economy/block_currency.h"

namespace cubeburst {

namespace {

std::string AmountText(int cubes) {
    return fmt::format("x {}", cubes);
}

} // namespace

COMPONENT(CubesAmountText) {
    FIELDS(MyText);
}

void CubesAmountText::OnEnable() {
    if (!MyText) MyText = Get<Text>();
    SetText(MyText, AmountText(BlockCurrency::Balance()));
}

COMPONENT(CubePickupUI) {
    FIELDS(label, panel, EarningSound, SpendingSound, Acceleration, scaleSpeed, textLargeScale,
           textSmallScale, EarningColor, SpendingColor, currentBalance);
}

void CubePickupUI::OnEnable() {
    // Starts at the stored balance, so switching the counter on does not count up from 0.
    currentBalance = static_cast<float>(BlockCurrency::Balance());
    SetLabel(currentBalance);
}

void CubePickupUI::OnStart() {
    if (label) regularColor = label->color;
    // The scale that the panel has at the start is the one it returns to after each count.
    if (panel) textCurrentScale = textNormalScale = panel->LocalScale().x;
    audioSource = Get<AudioSource>();
}

void CubePickupUI::OnFrame() {
    targetBalance = static_cast<float>(BlockCurrency::Balance());
    if (currentBalance != targetBalance) Count();
    Resize();
}

void CubePickupUI::SetLabel(float value) {
    SetText(label, AmountText(TruncateToInt(value)));
}

void CubePickupUI::Count() {
    const float direction = Sign(targetBalance - currentBalance);
    // The speed builds up, so large changes are not counted at a crawl: from rest, an Acceleration
    // of 50 reaches 50 cubes a second after one second, with about 25 counted by then.
    velocity += direction * Acceleration * Time::Delta();
    currentBalance += velocity * Time::Delta();
    // Positive while the target still lies ahead. Counting from 10 to 12, a step to 12.3 gives (12
    // - 12.3) * 1 = -0.3, so the number snaps to 12 and the count ends.
    if ((targetBalance - currentBalance) * direction > 0) {
        ShowCounting(direction > 0);
    } else {
        currentBalance = targetBalance;
        velocity = 0;
        playingSound = false;
        if (label) label->color = regularColor;
    }
    SetLabel(currentBalance);
}

void CubePickupUI::ShowCounting(bool earning) {
    if (label) label->color = earning ? EarningColor : SpendingColor;
    const Asset<Sound>& clip = earning ? EarningSound : SpendingSound;
    // The flag is cleared on arrival, not when the clip ends, so frames of the same count do not
    // restart the sound.
    if (!clip || !audioSource || playingSound) return;
    audioSource->PlayClip(clip);
    playingSound = true;
}

// Runs after Count, so on the frame of arrival the balances are already equal and the panel heads
// back to its normal size.
void CubePickupUI::Resize() {
    float wanted = textNormalScale;
    if (targetBalance != currentBalance)
        wanted = targetBalance > currentBalance ? textLargeScale : textSmallScale;
    if (!panel || wanted == textCurrentScale) return;
    textCurrentScale = MoveTowards(textCurrentScale, wanted, scaleSpeed * Time::Delta());
    panel->SetLocalScale({textCurrentScale, textCurrentScale, 1});
}

} // namespace cubeburst
