#pragma once

#include "player/props/droppable_items.h"

namespace cubeburst {
class Collider;
class Drawable;
class Rigidbody;
} // namespace cubeburst

namespace cubeburst::Vantrel {

class BaseScript;
class SoundScript;
class TargetScript;

/// A squad soldier's health, its shields that grow back, and its death.
class HealthScript : public Component {
    DECLARE_COMPONENT(HealthScript, Component);

public:
    float health = 100;
    float shields = 25;
    /// Otherwise the shields are only its nerve: without them it keeps its head down.
    bool shieldsBlockDamage = false;

    /// Also sets the soldier on the player.
    void Damage(float damage);
    /// A blast, which counts once in a frame.
    void SingleHitBoxDamage(float damage);
    /// For a soldier who has fallen out of the level.
    void Die() { DeathCheck(); }

private:
    using DroppableItem = DroppableItemsManager::DroppableItem;
    using DroppableAmmoItem = DroppableItemsManager::DroppableAmmoItem;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void ReduceHealthAndShields(float damage);
    void ConsiderStagger(float damage);
    Routine FlashDamage();
    void DeathCheck();
    void DropItem() const;
    void KillAI();

    Ref<TargetScript> myTargetScript;
    Ref<BaseScript> myAIBaseScript;
    Ref<SoundScript> soundScript;
    Ref<Drawable> m_SkinnedMeshRenderer;
    int lastBlastFrame = -1;

    float maxShields = 10;
    float timeBeforeShieldRegen = 5, currentTimeBeforeShieldRegen = 0;
    float shieldRegenRate = 10; // a second

    bool canStagger = false;
    float staggerThreshhold = 1; // lesser hits never stagger it
    float staggerOdds = 0.5f;
    float timeTillNextStagger = 1, timeBetweenNextStaggers = 1;

    // At death these come loose,
    std::vector<Ref<Rigidbody>> rigidbodies;
    std::vector<Ref<Collider>> collidersToEnable;
    float scatterSpeed = 0; // metres a second
    // these stop,
    Ref<Component> rotateToAimGunScript, animator, gunScript;
    // and one of these is dropped: the ammunition, when both are set.
    DroppableItem droppableItem = DroppableItem::Nothing;
    DroppableAmmoItem droppableAmmoItem = DroppableAmmoItem::Nothing;
    float ammoDropPitch = -90;
    Ref<DroppableItemsManager> droppableItemsManager;
    int itemIndex = DroppableItemsManager::kNotRegistered;
};

} // namespace cubeburst::Vantrel
