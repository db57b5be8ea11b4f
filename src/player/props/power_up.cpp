/*
 * Keeps the four lasting power-ups as static flags, mirrored in Preferences, and runs the timed
 * offer at the start of play. Loading, saving and choosing walk one table that ties a type to its
 * flag, key and weight. OfferStartPowerUp is meant to be called repeatedly while the overlay is
 * drawn, so its progress lives in static fields between calls: choose once, wait for a button,
 * wait out the congratulation time, then grant.
 */
#include "player/props/power_up.h"

#include "engine/scene/engine.h"
#include "engine/ui/overlay.h"
#include "frame/data.h"
#include "frame/preference_keys.h"
#include "services/analytics_manager.h"

namespace cubeburst {

namespace {

constexpr float kCongratulationSeconds = 10;

struct Kind {
    PowerUp::Type type;
    // Points at the static field itself, so the table loops and direct readers of the field share
    // one value.
    int* flag;
    std::string_view key;
    float weight;
};

constexpr std::array<Kind, 4> kKinds{{
    {PowerUp::Type::bullet, &PowerUp::bullet, Pref::kBulletBonus, PowerUp::Probability::bullet},
    {PowerUp::Type::bulletRIP, &PowerUp::bulletRIP, Pref::kBulletRIPBonus,
     PowerUp::Probability::bulletRIP},
    {PowerUp::Type::armor, &PowerUp::armor, Pref::kArmorBonus, PowerUp::Probability::armor},
    {PowerUp::Type::speed, &PowerUp::speed, Pref::kSpeedBonus, PowerUp::Probability::speed},
}};

} // namespace

// powerUpOffered needs no reset, since clearing powerUpChosen makes the next offer choose anew.
const ResetWithEngine PowerUp::reset([] {
    bullet = bulletRIP = armor = speed = 0;
    m_NoPowerUp = m_PlayerDied = m_WaitedForPlay = powerUpChosen = buttonPressed = false;
    congratsStartTime = 0;
});

void PowerUp::Load() {
    for (const Kind& kind : kKinds) *kind.flag = Data::GetBool(kind.key);
    Preferences::Save();
}

void PowerUp::Save() {
    for (const Kind& kind : kKinds) Preferences::SetInt(kind.key, *kind.flag);
    Preferences::Save();
}

void PowerUp::Reset() {
    bullet = bulletRIP = armor = speed = 0;
    Save();
}

bool PowerUp::IsActive(Type type) {
    return std::ranges::any_of(
        kKinds, [type](const Kind& kind) { return kind.type == type && *kind.flag == 1; });
}

void PowerUp::Grant(Type type) {
    for (const Kind& kind : kKinds) {
        if (kind.type == type) *kind.flag = 1;
    }
    Save();
}

bool PowerUp::IsToday(std::string_view dayKey) {
    return Preferences::GetInt(dayKey) == Time::Today().dayOfYear;
}

void PowerUp::SetToday(std::string_view dayKey) {
    Preferences::SetInt(dayKey, Time::Today().dayOfYear);
}

PowerUp::Type PowerUp::ChoosePowerUp(bool noneIsOption) {
    if (IsToday(Pref::kLastPowerUpDay) && IsToday(Pref::kLastChanceDay)) return Type::none;

    // The small starting values keep both totals above zero. When all four are active, the draw
    // falls past the loop to none.
    float total = 0.01f;
    float allWeights = 0.001f;
    for (const Kind& kind : kKinds) {
        allWeights += kind.weight;
        if (!IsActive(kind.type)) total += kind.weight;
    }
    // Scaling keeps the share of none steady at about 27 percent: with nothing active about 30 is
    // added to 80, and with bullet active about 18.75 to 50.
    if (noneIsOption) total += Probability::none * total / allWeights;

    const float drawn = Random().Range(0.f, total);
    float sum = 0;
    for (const Kind& kind : kKinds) {
        if (IsActive(kind.type)) continue;
        sum += kind.weight;
        // With nothing active and 35 drawn, bullet brings the sum to 30 and bulletRIP to 50, so
        // bulletRIP wins. Speed weighs 0 and cannot lift the sum past the draw, so it is never
        // chosen.
        if (sum > drawn) return kind.type;
    }
    return Type::none;
}

int PowerUp::OfferStartPowerUp() {
    Load();
    if (ActiveCount() == std::ssize(kKinds) || Data::GetBool(Pref::kNoStartPowerUp) ||
        IsToday(Pref::kLastPowerUpDay) || !m_WaitedForPlay)
        return 1;

    // The exchange lets the draw happen once per offer, not once per overlay pass.
    if (!std::exchange(powerUpChosen, true)) powerUpOffered = ChoosePowerUp(false);
    if (powerUpOffered == Type::none) buttonPressed = true;
    if (!buttonPressed) return DrawOffer() ? 0 : 1;

    // Zero means that the wait has not begun. A button pressed 12 seconds after the scene load
    // leads to the grant at 22.
    if (congratsStartTime == 0) congratsStartTime = Time::SinceSceneLoad();
    if (Time::SinceSceneLoad() < congratsStartTime + kCongratulationSeconds) return 0;

    buttonPressed = powerUpChosen = false;
    congratsStartTime = 0;
    SetToday(Pref::kLastPowerUpDay);
    Grant(powerUpOffered);
    return 1;
}

bool PowerUp::DrawOffer() {
    const Vec2 screen = ScreenSize();
    // On a 1920 by 1080 screen the upper button is about 896 wide from x 755, and both buttons are
    // centred on x 1203.
    const float width = 0.72f * screen.x - 0.45f * screen.y;
    const Rect take{0.14f * screen.x + 0.45f * screen.y, 0.55f * screen.y, width, 0.25f * width};
    const Rect decline{0.4f * screen.x + 0.225f * screen.y, 0.775f * screen.y, 0.2f * screen.x,
                       0.1f * screen.y};

    const Overlay overlay;
    if (overlay.Button(take, "JUST TO COMPILE")) {
        if (const auto& analytics = AnalyticsManager::Instance) {
            analytics->IncrementPowerUpWatches();
            analytics->SendOffPowerUpVideos();
        }
        buttonPressed = true;
    }
    if (!overlay.Button(decline, "No Thanks")) return true;
    // With the day marked, OfferStartPowerUp stops at its first test until the day changes.
    SetToday(Pref::kLastPowerUpDay);
    return false;
}

} // namespace cubeburst
