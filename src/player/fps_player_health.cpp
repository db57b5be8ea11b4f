/*
 * Changes the player's health and shows the result. Damage from outside goes through ApplyDamage,
 * which respects the shield and armour and adds flash, sound and camera kick; healing,
 * regeneration and the harm of hunger and thirst meet in HealPlayer, which does none of that.
 * Hunger and thirst share one set of rules by way of Need, which is built afresh for each call.
 * ApplyDamage offers a revive when health runs out, whereas Suffer calls Die itself.
 */
#include "engine/audio/audio.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/preference_keys.h"
#include "frame/ui/hud/hud_parts.h"
#include "frame/ui/hud/ui_information_manager.h"
#include "frame/ui/hud/value_texts.h"
#include "frame/ui/ui_manager.h"
#include "player/fps_player.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/props/power_up.h"
#include "player/revive.h"

namespace cubeburst {
namespace {

constexpr float kArmorCut = 0.33f;
constexpr float kFullBar = 100;
constexpr float kLowHealth = 40;
constexpr float kCriticalHealth = 25;
constexpr Color kLowHealthColor{1, 235 / 255.f, 4 / 255.f};
constexpr float kBigHit = 30;
constexpr float kStrongestKick = 0.15f;
constexpr std::string_view kShieldRoutine = "resetInvencibility";

/// Degrees, and never a feeble number of them.
float KickAngle() {
    // A draw of 7 becomes 50, one of -20 becomes -50, and 80 stays as it is. Only 0 gives no turn.
    const int angle = Random().Range(-99, 101);
    return angle == 0 ? 0
                      : Sign(static_cast<float>(angle)) *
                            static_cast<float>(std::max(std::abs(angle), 50));
}

template <class Display>
void WriteInto(const Ref<Object>& display, float Display::*number, float value) {
    if (!display) return;
    // Every matching text on the display gets the value, not just the first.
    for (const Ref<Display>& text : display->GetAllInChildren<Display>()) (*text).*number = value;
}

} // namespace

/// Hunger or thirst: it grows with time, and hurts once it is at its worst.
struct FPSPlayer::Need {
    // These three refer to the player's own fields, so a change made through a Need lasts. The
    // settings below them are copies.
    float& points;
    float& lastGrowth;
    float& lastHarm;
    float maximum, growthInterval, harmInterval, healing;
};

void FPSPlayer::ApplyDamage(float damage) {
    if (invencibilityActive) return;
    if (hitPoints - damage <= 0) OfferRevive();
    if (hitPoints <= 0) return;

    // Puts off regeneration, which waits for healthRegenDelay to pass from here.
    timeLastDamaged = Time::Now();
    // With armor at 1, a hit of 30 takes 30 * 0.67 = 20.1 points; at 0 it takes all 30.
    hitPoints -= damage * (1 - kArmorCut * static_cast<float>(PowerUp::armor));
    ShowHealth();
    FlashPain();
    PlayPainSound(damage);
    KickCamera(damage);
}

void FPSPlayer::HealPlayer(float healAmt) {
    // Capped at the top only. Healing by -5 at 3 points leaves -2, which ShowHealth writes as 0.
    hitPoints = std::min(hitPoints + healAmt, maximumHitPoints);
    ShowHealth();
}

void FPSPlayer::OfferRevive() {
    if (managerUI) Switch(managerUI->saveMe, true);
    if (Preferences::GetInt(Pref::kFirstDeath) == 0) {
        Preferences::SetInt(Pref::kFirstDeath, 1);
    } else {
        Log::Debug("PATH A");
    }
}

void FPSPlayer::ShowHealth() const {
    const int rounded = std::max(RoundToInt(hitPoints), 0);
    // The bar is full at 100 although health may reach maximumHitPoints, so a value such as 150 is
    // passed on uncut.
    if (managerUI) managerUI->SetHealth(static_cast<float>(rounded), kFullBar);

    const auto& texts = UIInformationManager::instance;
    if (!texts || !texts->m_HealthText) return;
    texts->m_HealthText->text = fmt::format("HP: {}", rounded);
    // The colour goes by the exact health, not the rounded one: 25.4 reads as 25 but is not yet
    // red.
    texts->m_HealthText->color = hitPoints <= kCriticalHealth ? Color::red
                                 : hitPoints <= kLowHealth    ? kLowHealthColor
                                                              : Color::white;
}

void FPSPlayer::FlashPain() const {
    if (!painFadeObj) return;
    Switch(painFadeObj, true);
    painFadeObj->Get<BloodController>()->ResetFade();
}

void FPSPlayer::PlayPainSound(float damage) {
    if (Time::Now() <= gotHitTimer) return;
    if (FPSWalkerComponent->holdingBreath) {
        Audio::PlayOneShot(painDrown);
    } else if (painBig && painLittle) {
        // Health has already been lowered here, so a hit of 10 at 45 points leaves 35 and plays
        // the big sound.
        Audio::PlayOneShot(damage > kBigHit || hitPoints < kLowHealth ? painBig : painLittle);
    }
    // Hits within the next half to three quarters of a second still hurt, but make no sound.
    gotHitTimer = Time::Now() + Random().Range(0.5f, 0.75f);
}

void FPSPlayer::KickCamera(float damage) const {
    if (!cameraTransform) return;
    const Vec3 kick{KickAngle(), KickAngle(), 0};
    // With the default of 0.016, a hit of 1 gives 1 / 0.16 = 6.25, or about 2.08 when zoomed. Both
    // are cut to 0.15 of the way, so only very small hits kick less.
    const float share = Divide(damage, painScreenKickAmt * 10) / (zoomed ? 3.f : 1.f);
    cameraTransform->SetLocalRotation(Slerp(cameraTransform->LocalRotation(),
                                            Euler(cameraTransform->LocalEulerAngles() - kick),
                                            Clamp(share, 0.f, kStrongestKick)));
}

void FPSPlayer::setInvencibilityTimer(int invencibilityTime) {
    // An older countdown left running would drop the shield at its own end, in the middle of the
    // new one.
    StopRoutine(kShieldRoutine);
    Start(kShieldRoutine, resetInvencibility(invencibilityTime));
}

Routine FPSPlayer::resetInvencibility(int seconds) {
    invencibilityActive = true;
    if (managerUI) managerUI->SetInvulnerabilityPanelStatus(true);
    // For 3 seconds it writes 3, 2, 1 and 0 with three waits between. Zero or less is written once
    // and ends the shield without a wait.
    for (int count = seconds;; --count) {
        if (managerUI) managerUI->UpdateInvulnerabilityShieldText(std::to_string(count));
        if (count <= 0) break;
        co_await Seconds(1);
    }
    invencibilityActive = false;
    if (managerUI) managerUI->SetInvulnerabilityPanelStatus(false);
}

void FPSPlayer::CreateDisplays() {
    if (showHelpText && helpGuiObj)
        helpGuiObjInstance = Instantiate(*helpGuiObj, {}, transform().Rotation());
    if (usePlayerHunger && hungerGuiObj)
        hungerGuiObjInstance = Instantiate(*hungerGuiObj, {}, Quat());
    if (usePlayerThirst && thirstGuiObj)
        thirstGuiObjInstance = Instantiate(*thirstGuiObj, {}, Quat());
    // Adding 0 fills in the new displays and sets the growth time to now, so the first point comes
    // a full interval after the start.
    UpdateHunger(0);
    UpdateThirst(0);
}

void FPSPlayer::Regenerate() {
    if (regenerateHealth && hitPoints < maxRegenHealth &&
        Time::Now() > timeLastDamaged + healthRegenDelay)
        HealPlayer(healthRegenRate * Time::Delta());
    if (usePlayerHunger) Suffer(Hunger());
    if (usePlayerThirst) Suffer(Thirst());
}

FPSPlayer::Need FPSPlayer::Hunger() {
    return {hungerPoints,   lastHungerTime, lastStarveTime, maxHungerPoints,
            hungerInterval, starveInterval, starveAmt};
}

FPSPlayer::Need FPSPlayer::Thirst() {
    return {thirstPoints,   lastThirstTime,    lastThirstDamTime, maxThirstPoints,
            thirstInterval, thirstDamInterval, thirstDamAmt};
}

void FPSPlayer::UpdateHunger(float amount) {
    AddTo(Hunger(), amount);
}

void FPSPlayer::UpdateThirst(float amount) {
    AddTo(Thirst(), amount);
}

void FPSPlayer::AddTo(const Need& need, float amount) const {
    if (hitPoints < 0) return;
    need.points = std::min(need.points + amount, need.maximum);
    // Any change restarts the interval, so eating or drinking also puts off the next point of
    // growth.
    need.lastGrowth = Time::Now();
    // Both displays are written whichever need has changed; WriteInto skips one that was never
    // created.
    WriteInto(hungerGuiObjInstance, &HungerText::hungerGui, std::nearbyint(hungerPoints));
    WriteInto(thirstGuiObjInstance, &ThirstText::thirstGui, std::nearbyint(thirstPoints));
}

void FPSPlayer::Suffer(const Need& need) {
    const float now = Time::Now();
    // One point per interval: at the default 7 s, going from 0 to 100 takes about 700 s.
    if (now > need.lastGrowth + need.growthInterval) AddTo(need, 1);
    if (need.points < need.maximum || hitPoints <= 0 || now <= need.lastHarm + need.harmInterval)
        return;

    // The healing is negative by default, so this takes 5 points, past shield and armour.
    HealPlayer(need.healing);
    FlashPain();
    // Also holds off regeneration. By default harm comes every 3 s and regeneration waits 7 s, so
    // health does not grow back while a need is at its worst.
    timeLastDamaged = need.lastHarm = now;
    if (hitPoints <= 0) Die();
}

} // namespace cubeburst
