/*
 * Takes hits for a patrolling NPC, flashes it red and, when its points run out, replaces it with a
 * burst of cubes and a dropped gun. ApplyDamage doesn't call Die directly but sends it as a
 * message to the object, and Die removes whatever Whole picks.
 */
#include "enemies/older/character_damage.h"

#include "enemies/cube_burst.h"
#include "enemies/enemy_manager.h"
#include "enemies/older/ai.h"
#include "enemies/red_flash.h"
#include "enemies/remove_body.h"
#include "enemies/stats.h"
#include "engine/audio/audio.h"
#include "engine/render/mesh_renderer.h"

namespace cubeburst {
namespace {

constexpr float kHurtSight = 3; // the factor on the sight range for each hit
constexpr float kDropHeight = 2;

} // namespace

COMPONENT(CharacterDamage) {
    FIELDS(AIComponent, EnemyCounters, removeBody, hitPoints, deadReplacement, dieSound, notParent,
           bodyStayTime, OriginalColour, m_SkinnedMeshRenderer);
    OPERATIONS(ApplyDamage, Die, RecalculateDifficulty);
}

void CharacterDamage::OnStart() {
    AIComponent = Get<AI>();
    hitPoints = difficulty.Scaled(hitPoints);
    m_SkinnedMeshRenderer = GetInChildren<ModelRenderer>();
    if (m_SkinnedMeshRenderer) OriginalColour = m_SkinnedMeshRenderer->color;
}

Object& CharacterDamage::Whole() const {
    const Ref<Object> parent = object().Parent();
    // A parent with an enemy manager is not taken for a wrapper, since destroying it would take
    // the manager along.
    const bool wrapped =
        notParent && parent && !parent->Get<EnemyManager>() && !parent->Get<NewEnemyManager>();
    return wrapped ? *parent : object();
}

void CharacterDamage::ApplyDamage(float damage, Vec3, Vec3) {
    // A NaN would stay in hitPoints and never equal 0, so no later hit could kill.
    if (hitPoints <= 0 || std::isnan(damage)) return;
    // Clamped so that 30 points less 50 give exactly 0, which the test for death below needs.
    hitPoints = std::max(hitPoints - Stats::Boosted(damage), 0.0f);
    if (AIComponent) AIComponent->WidenSight(kHurtSight);
    // An older flash would otherwise end during the new one and restore the colour too early.
    flashCorountine.Stop();
    if (hitPoints == 0) {
        object().Send("Die");
    } else {
        flashCorountine = Start(RedFlash(m_SkinnedMeshRenderer, OriginalColour));
    }
}

void CharacterDamage::Die() {
    if (object().IsDoomed()) return;
    Audio::PlayAt(dieSound, position());
    BurstIntoCubes(position(), m_SkinnedMeshRenderer);
    if (const Ref<Object> gun = RemoveBody::GunOf(deadReplacement))
        Instantiate(*gun, position() + kUp * kDropHeight, Quat());
    Whole().Destroy();
}

void CharacterDamage::RecalculateDifficulty() {
    hitPoints = difficulty.Rescaled(hitPoints);
}

} // namespace cubeburst
