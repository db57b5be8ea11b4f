#pragma once

#include "enemies/difficulty_scale.h"
#include "engine/audio/sound.h"
#include "engine/prelude.h"

namespace cubeburst {

class AI;
class Drawable;

/// The hit points of a patrolling NPC.
class CharacterDamage : public Component {
    DECLARE_COMPONENT(CharacterDamage, Component);

public:
    /// The difficulty scales them at the start.
    float hitPoints = 100;

    Vec3 position() const { return transform().Position(); }
    /// The object that goes with the NPC: its own, or with `notParent` the one that wraps it.
    Object& Whole() const;

    void ApplyDamage(float damage, Vec3 attackDirection = {}, Vec3 attackPosition = {});
    void Die();
    void RecalculateDifficulty();

private:
    void OnStart() override;

    Ref<AI> AIComponent;
    /// Its RemoveBody names the pick-up that is dropped.
    Ref<Object> deadReplacement;
    Asset<Sound> dieSound;
    bool notParent = false;
    Color OriginalColour;
    Ref<Drawable> m_SkinnedMeshRenderer;
    RoutineHandle flashCorountine;
    DifficultyScale difficulty;

    // Only carried, for snapshots.
    int EnemyCounters = 0;
    bool removeBody = false;
    float bodyStayTime = 15;
};

} // namespace cubeburst
