/*
 * Keeps a soldier's health and shields and turns each hit into reactions of the brain, the sound
 * and the body. Damage and SingleHitBoxDamage both alert the target script, pass through
 * ReduceHealthAndShields, and go on to DeathCheck when health is used up. The enabled flag marks
 * the soldier as alive: both turn back when it is off, and DeathCheck clears it before doing
 * anything else, so death is handled once. OnFrame runs down the timers that hits set, and refills
 * the shields after a quiet spell.
 */
#include "enemies/squad/health_script.h"

#include "enemies/red_flash.h"
#include "enemies/squad/base_script.h"
#include "enemies/squad/soldier_body.h"
#include "enemies/squad/target_script.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/drawable.h"
#include "frame/utility/index_utility.h"

namespace cubeburst::Vantrel {
namespace {

constexpr float kLeastShields = 0.1f;
constexpr float kDropHeight = 1.5f;
constexpr int kAmmoList = 0, kWeaponList = 1;
constexpr std::string_view kFlashRoutine = "FlashDamage";

} // namespace

COMPONENT(HealthScript) {
    FIELDS(health, shields, maxShields, shieldsBlockDamage, timeBeforeShieldRegen, shieldRegenRate,
           myTargetScript, myAIBaseScript, rigidbodies, collidersToEnable, scatterSpeed,
           rotateToAimGunScript, animator, gunScript, droppableItem, droppableAmmoItem,
           ammoDropPitch, staggerThreshhold, canStagger, staggerOdds, timeTillNextStagger,
           timeBetweenNextStaggers);
    OPERATIONS(Damage, Die);
}

void HealthScript::OnCreate() {
    if (shields < 0) shields = kLeastShields;
    // The starting shields become the ceiling for regrowth, whatever value the field held.
    maxShields = shields;
    soundScript = Get<SoundScript>();
    if (const Ref<AnimationScript> body = Get<AnimationScript>())
        m_SkinnedMeshRenderer = body->Skin();
}

void HealthScript::OnStart() {
    droppableItemsManager = FindFirst<DroppableItemsManager>();
    if (!droppableItemsManager) return;
    // Ammo goes before a weapon if both are set. Taking 1 off turns the enum value into a list
    // index, so a value of 1 means entry 0.
    if (droppableAmmoItem != DroppableAmmoItem::Nothing) {
        itemIndex =
            droppableItemsManager->AddItem(static_cast<int>(droppableAmmoItem) - 1, kAmmoList);
    } else if (droppableItem != DroppableItem::Nothing) {
        itemIndex =
            droppableItemsManager->AddItem(static_cast<int>(droppableItem) - 1, kWeaponList);
    }
}

void HealthScript::OnFrame() {
    currentTimeBeforeShieldRegen -= Time::Delta();
    timeTillNextStagger -= Time::Delta();
    if (currentTimeBeforeShieldRegen >= 0 || shields >= maxShields) return;
    shields = Clamp(shields + shieldRegenRate * Time::Delta(), 0.0f, maxShields);
    // The exact comparison works because Clamp returns maxShields itself at the top. A soldier
    // that starts with no shields never gets here, so after its first hit the flag stays clear and
    // only the time limit in FightFromCover brings it up to fire.
    if (shields == maxShields && myAIBaseScript) myAIBaseScript->shouldFireFromCover = true;
}

void HealthScript::Damage(float damage) {
    // A NaN would stay in health for good, and since NaN <= 0 is false, the soldier could never
    // die.
    if (!IsEnabled() || std::isnan(damage)) return;
    if (myTargetScript) myTargetScript->CheckForLOSAwareness(true);
    ReduceHealthAndShields(damage);
    // Ends a flash that is still going, so that quick hits do not run several at once on the same
    // renderer.
    StopRoutine(kFlashRoutine);
    Start(kFlashRoutine, FlashDamage());
    if (myAIBaseScript) {
        myAIBaseScript->CheckToSeeIfWeShouldDodge();
        myAIBaseScript->HuntPlayer();
    }
    if (health <= 0) DeathCheck();
}

void HealthScript::SingleHitBoxDamage(float damage) {
    if (!IsEnabled() || std::isnan(damage)) return;
    if (myTargetScript) myTargetScript->CheckForLOSAwareness(true);
    // Stores this frame and compares the one stored before. If a blast reaches four hit boxes in
    // frame 500, the first call finds an older number and counts, and the other three find 500 and
    // stop.
    if (std::exchange(lastBlastFrame, Time::Frame()) == Time::Frame()) return;
    ReduceHealthAndShields(damage);
    if (health <= 0) DeathCheck();
}

void HealthScript::ReduceHealthAndShields(float damage) {
    // Must look at the shields before they are reduced below. The suppressed sound needs some
    // shields left, so in cover it marks the hit that breaks through them and not the ones after.
    if (shields < damage && myAIBaseScript) {
        myAIBaseScript->shouldFireFromCover = false;
        if (soundScript && shields > 0 &&
            myAIBaseScript->CurrentBehaviour() == BaseScript::AIBehaviour::Cover)
            soundScript->PlaySuppressed();
    }
    // Comes before the shields are lowered, because it needs their old value. With 10 shields and
    // 16 damage, health loses 6 if shields block and 16 if they do not; the shields drop to 0
    // either way.
    health -= shieldsBlockDamage ? std::max(damage - shields, 0.0f) : damage;
    shields = std::max(shields - damage, 0.0f);
    currentTimeBeforeShieldRegen = timeBeforeShieldRegen;
    if (soundScript) soundScript->PlayDamaged();
    ConsiderStagger(damage);
}

void HealthScript::ConsiderStagger(float damage) {
    // The damage is the full amount, before the shields take their share, so a shielded soldier
    // can stagger too. A dying one does not, and the waiting time starts again only after a
    // stagger that happens.
    if (health <= 0 || damage <= staggerThreshhold || !canStagger ||
        !Random().Chance(staggerOdds) || timeTillNextStagger >= 0)
        return;
    if (myAIBaseScript) myAIBaseScript->StaggerAgent();
    timeTillNextStagger = timeBetweenNextStaggers;
}

Routine HealthScript::FlashDamage() {
    return RedFlash(m_SkinnedMeshRenderer);
}

void HealthScript::DeathCheck() {
    if (!IsEnabled()) return;
    // Comes first, so that further hits in the same frame turn back and the item drops only once.
    SetEnabled(false);
    DropItem();
    KillAI();
    if (myAIBaseScript) myAIBaseScript->KillAI();
}

void HealthScript::DropItem() const {
    if (!droppableItemsManager ||
        IndexUtility::OutOfBounds(droppableItemsManager->DropItems, itemIndex))
        return;
    const Ref<Object> item = droppableItemsManager->DropItems[itemIndex];
    if (!item) return;
    // Placed and turned before it is activated, so it first appears in the right spot, raised
    // clear of the ground.
    item->transform().SetPosition(transform().Position() + kUp * kDropHeight);
    if (droppableAmmoItem != DroppableAmmoItem::Nothing)
        item->transform().Rotate({ammoDropPitch, 0, 0});
    item->SetActive(true);
}

void HealthScript::KillAI() {
    // The flash ends with this object, which the body outlives.
    if (m_SkinnedMeshRenderer) m_SkinnedMeshRenderer->color = Color::white;
    // A running animator would go on posing the limbs against the physics that takes over below.
    for (const Ref<Component>& part : {rotateToAimGunScript, animator, gunScript}) {
        if (part) part->SetEnabled(false);
    }
    // Switched on before the limbs are let go, so that they have something to land with.
    for (const Ref<Collider>& collider : collidersToEnable) {
        if (collider) collider->SetEnabled(true);
    }
    for (const Ref<Rigidbody>& limb : rigidbodies) {
        if (!limb) continue;
        // Has to come before the velocities, which a kinematic body does not take.
        limb->isKinematic = false;
        // Adding the upward unit to a random direction gives an upward part between 0 and 2, so no
        // limb is thrown downwards. With a scatterSpeed of 3, the fastest leaves at 6 metres a
        // second.
        limb->SetVelocity((Random().OnUnitSphere() + kUp) * scatterSpeed);
        limb->SetAngularVelocity(Random().OnUnitSphere() * scatterSpeed);
    }
}

} // namespace cubeburst::Vantrel
