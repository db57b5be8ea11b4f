/*
 * Turns each createIndicator event into an arrow that points at the attacker. The system maps
 * attackers to arrows, so a repeated event restarts the arrow already there instead of adding
 * another. An arrow turns every frame while its routine fades it in, holds it and fades it out,
 * then reports back so that its map entry goes. Its object is removed separately, by a lifetime
 * that runs from its start.
 */
#include "frame/ui/hud/damage_indicators.h"

#include "engine/ui/canvas.h"
#include "frame/locator.h"
#include "player/fps_player.h"

namespace cubeburst {
namespace {

constexpr float kFadeRate = 2;    // alpha a second
constexpr float kHoldTime = 0.3f; // seconds
constexpr float kLifetime = 6;    // seconds

} // namespace

COMPONENT(DamageIndicator) {
    FIELDS(timer, Target, player, targetPosition);
    OPERATIONS(StartTimer, Restart);
}

void DamageIndicator::OnStart() {
    object().DestroyAfter(kLifetime);
}

void DamageIndicator::Register(Ref<Transform> attacker, Ref<Transform> victim,
                               std::function<void()> finished) {
    Target = std::move(attacker);
    player = std::move(victim);
    unRegister = std::move(finished);
    Turn();
    StartTimer();
}

void DamageIndicator::StartTimer() {
    // Two routines at once would pull alpha in opposite directions, so the old one stops first.
    // The new one climbs from the present alpha.
    IE_Countodown.Stop();
    IE_Countodown = Start(Countdown());
}

void DamageIndicator::Restart() {
    timer = 1;
    StartTimer();
}

void DamageIndicator::Turn() {
    if (Target) targetPosition = Target->Position();
    if (!player) return;
    // With the attacker straight behind, the bearing from it to the player equals the player's
    // yaw, so the angle is 0 and the art points down. Straight ahead they differ by 180 and it
    // points up.
    const float bearing = EulerAngles(LookRotation(player->Position() - targetPosition)).y;
    transform().SetLocalEulerAngles({0, 0, player->EulerAngles().y - bearing});
}

Routine DamageIndicator::Countdown() {
    Ref<CanvasGroup> group = Get<CanvasGroup>();
    if (!group) group = object().Add<CanvasGroup>();
    while (group->alpha < 1) {
        group->alpha = MoveTowards(group->alpha, 1, kFadeRate * Time::Delta());
        co_await NextFrame();
    }
    while (timer > 0) {
        --timer;
        co_await Seconds(kHoldTime);
    }
    while (group->alpha > 0) {
        group->alpha = MoveTowards(group->alpha, 0, kFadeRate * Time::Delta());
        co_await NextFrame();
    }
    if (unRegister) unRegister();
}

COMPONENT(DamageIndicatorSystem) {
    FIELDS(indicatorPrefab, holder, player);
    OPERATIONS(Create);
}

void DamageIndicatorSystem::OnCreate() {
    if (_instance) return DestroyComponent();
    _instance = this;
    object().KeepAcrossLoads();
}

void DamageIndicatorSystem::OnEnable() {
    if (_instance != this) return;
    createIndicator.Add(*this, &DamageIndicatorSystem::Create);
    CheckIfObjectInside = &InSight;
}

void DamageIndicatorSystem::OnDisable() {
    // A duplicate that is going away must not clear the hooks of the system that stays.
    if (_instance != this) return;
    createIndicator.Remove(*this);
    CheckIfObjectInside = nullptr;
}

void DamageIndicatorSystem::Create(Transform& attacker) {
    // An arrow destroyed by its lifetime before it has faded out leaves an empty entry. Sweeping
    // first lets the lookup below use what it finds without a check.
    std::erase_if(indicators, [](const auto& entry) { return !entry.second; });
    const std::int64_t id = attacker.Id();
    if (const auto known = indicators.find(id); known != indicators.end())
        return known->second->Restart();
    if (!indicatorPrefab) return;
    if (const auto hub = Locator::Get<FPSPlayer>(); hub && !player) player = &hub->transform();
    const Ref<DamageIndicator> indicator = Instantiate(*indicatorPrefab, holder);
    indicators[id] = indicator;
    indicator->Register(&attacker, player, [self = Ref(this), id] {
        if (self) self->indicators.erase(id);
    });
}

} // namespace cubeburst
