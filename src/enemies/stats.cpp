/*
 * Keeps an object's health and turns a hit into its consequences: Damage boosts the amount, lowers
 * the health, raises the events, starts the red flash, may grant slow motion and counts the hit
 * for the play-test. The health is lowered before any event is raised, so listeners and the later
 * steps see what the hit left. HeadShot sets a mark that Damage reads through hShot, so it has to
 * be set before the damage is dealt.
 */
#include "enemies/stats.h"

#include "PlayerAI/ai_player.h"
#include "PlayerAI/ai_player_persistent.h"
#include "enemies/ground/enemy.h"
#include "enemies/red_flash.h"
#include "engine/render/mesh_renderer.h"
#include "frame/locator.h"
#include "frame/ui/ui_manager.h"
#include "player/fps_player.h"
#include "player/props/power_up.h"

namespace cubeburst {

namespace {

constexpr float kBulletBoost = 0.25f;
constexpr float kBulletRipBoost = 0.5f;
constexpr int kBulletTimeOdds = 5; // one in so many
constexpr int kLuckyDraw = 3;

} // namespace

RECORD(Stats::Events) {
    FIELDS(onDamageTaken, onNoMoreHealth);
}

COMPONENT(Stats) {
    FIELDS(health, maxHealth, events, onDamage, aIPlayer, CBTprefab, hShot);
    OPERATIONS(Damage, Set, RecalculateDifficulty, FlashDamage);
}

void Stats::OnStart() {
    Set();
    player = Locator::Get<FPSPlayer>();
    // The play-test bot drives the player, and is told of each kill.
    if (!aIPlayer && player) aIPlayer = player->Get<AIPlayer>();
    if (const Ref<Enemy> enemy = Get<Enemy>())
        m_SkinnedMeshRenderer = enemy->renderer().As<ModelRenderer>();
}

void Stats::Set() {
    health = difficulty.Scaled(maxHealth);
}

void Stats::RecalculateDifficulty() {
    health = difficulty.Rescaled(health);
}

// With both power-ups at 1 the factor is 1 + 0.25 + 0.5, so a hit of 20 becomes 35.
float Stats::Boosted(float amount) {
    return amount * (1 + kBulletBoost * static_cast<float>(PowerUp::bullet) +
                     kBulletRipBoost * static_cast<float>(PowerUp::bulletRIP));
}

void Stats::Damage(float amount, Vec3 attackDirection, Vec3 attackPosition) {
    // A NaN would stay in health after the subtraction and compare unequal to zero for good.
    if (!Alive() || std::isnan(amount)) return;
    amount = Boosted(amount);
    // The floor lands on exactly zero, which is what Alive tests for.
    health = std::max(health - amount, 0.0f);
    const bool killed = !Alive(); // a listener may deal the next hit
    events.onDamageTaken();
    Start("FlashDamage", FlashDamage());
    if (EarnsBulletTime(amount) && player) player->SlowMo();
    CountForPlayTest();
    if (killed) events.onNoMoreHealth();
    onDamage(amount, attackDirection, attackPosition);
}

Routine Stats::FlashDamage() {
    return RedFlash(m_SkinnedMeshRenderer);
}

bool Stats::EarnsBulletTime(float amount) const {
    // Damage has already lowered the health, so a hit of 60 on 100 passes, as it exceeds the 40
    // left.
    if (amount <= health) return false;
    return Random().Range(0, kBulletTimeOdds) == kLuckyDraw || (hShot && hShot->isHeadShot);
}

void Stats::CountForPlayTest() const {
    const Ref<AIPlayerPersistent>& record = AIPlayerPersistent::Instance;
    if (!record) return;
    ++record->enemieHits;
    if (Alive()) return;
    record->enemieDeathPos.push_back(transform().Position());
    if (aIPlayer)
        aIPlayer->allPositions.emplace_back(transform().Position(), AIPlayer::kEnemyKilled);
}

COMPONENT(HeadShot) {
    FIELDS(curEnemyDmg, isHeadShot);
    OPERATIONS(Hit);
}

void HeadShot::OnStart() {
    curEnemyDmg = GetInParents<Stats>();
    if (const Ref<UIManager> ui = Locator::Get<UIManager>()) headShotCanvas = ui->m_HeadshotCanvas;
}

void HeadShot::Hit() {
    isHeadShot = true;
    Switch(headShotCanvas, true);
}

} // namespace cubeburst
