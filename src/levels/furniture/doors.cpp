/*
 * Runs doors and gates from locked to unlocked to open. The base class polls the derived check at
 * intervals until Unlock succeeds, which turns the lamp green and ends the polling. Opening is
 * separate: the player's trigger volume looks at the unlocked flag and calls OpenDoor, which plays
 * the animation once. A door's check looks for enemies carrying its area number, a gate's for a
 * broken lock.
 */
#include "levels/furniture/doors.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/drawable.h"
#include "frame/locator.h"
#include "player/fps_player.h"
#include "player/props/breakable_object.h"

namespace cubeburst {
namespace {

constexpr std::string_view kOpeningClip = "doorOpenSample1";
constexpr Color kLockedColor{1, 0, 0, 1};
constexpr Color kUnlockedColor{0, 1, 0, 1};

} // namespace

COMPONENT(EnemyAreaID) {
    FIELDS(areaID);
}

COMPONENT(Passage) {
    FIELDS(checkTimer, timer, lockIndicator, successSound, unlocked, played, opened);
}

void Passage::OnStart() {
    ShowLock(kLockedColor);
}

void Passage::OnFrame() {
    // Set by Unlock, so this also ends the polling.
    if (played) return;
    timer += Time::Delta();
    if (timer < checkTimer) return;
    timer = 0;
    Check();
}

void Passage::Unlock() {
    ShowLock(kUnlockedColor);
    unlocked = true;
    // CheckEnemies and CheckLocked can be called from outside too, so a repeated unlock must not
    // sound again.
    if (std::exchange(played, true)) return;
    const Ref<FPSPlayer> player = Locator::Get<FPSPlayer>();
    if (const auto source = player ? player->Get<AudioSource>() : nullptr)
        source->PlayClip(successSound);
}

void Passage::Open(const Ref<Animation>& animation) {
    // The flag is set before the animation is tested, so a passage without one still counts as
    // open.
    if (std::exchange(opened, true) || !animation) return;
    animation->State(kOpeningClip).wrapMode = WrapMode::Once;
    animation->Play(kOpeningClip);
}

void Passage::ShowLock(Color color) const {
    if (const auto lamp = lockIndicator ? lockIndicator->Get<Drawable>() : nullptr)
        lamp->color = color;
}

COMPONENT(doorOpen) {
    FIELDS(Area);
    OPERATIONS(CheckEnemies, OpenDoor);
}

void doorOpen::OnStart() {
    Passage::OnStart();
    // Must follow the base start, which paints the lamp red and would otherwise cover the green of
    // an area that has no enemies.
    CheckEnemies();
}

void doorOpen::CheckEnemies() {
    const auto guards = [this](const Ref<EnemyAreaID>& enemy) { return enemy->areaID == Area; };
    if (std::ranges::none_of(FindAll<EnemyAreaID>(), guards)) Unlock();
}

void doorOpen::OpenDoor() {
    Open(Get<Animation>());
}

COMPONENT(openGate) {
    FIELDS(trigger1, animz);
    OPERATIONS(CheckLocked, OpenDoor);
}

void openGate::OnStart() {
    Passage::OnStart();
    if (trigger1) trigger1->onBreak.Add(*this, [this] { lockBroken = true; });
}

void openGate::CheckLocked() {
    // Reading the flag as well catches a lock that broke before the handler was added.
    if (lockBroken || (trigger1 && trigger1->broken)) Unlock();
}

void openGate::OpenDoor() {
    Open(animz);
    SetEnabled(false);
}

COMPONENT(PlayerTrigger) {
    FIELDS(doorToOpen, gateToOpen, objectsToActivate, passed);
}

void PlayerTrigger::OnStart() {
    Switch(objectsToActivate, false);
}

void PlayerTrigger::OnTriggerStay(Collider& other) {
    if (!other.HasTag(Tag::Player)) return;
    // Repeats while the player stays inside; Open ignores the later calls.
    if (doorToOpen && doorToOpen->unlocked) doorToOpen->OpenDoor();
    if (gateToOpen && gateToOpen->unlocked) gateToOpen->OpenDoor();
    Switch(objectsToActivate, true);
    passed = true;
}

} // namespace cubeburst
