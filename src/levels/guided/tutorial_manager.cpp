/*
 * Runs the tutorial as two linked sequences: the stages from looking to shooting, and the weapon
 * steps counted by currentWeaponIndex. ShowNextWeapon offers a HUD slot and withdraws the fire
 * controls; WeaponSwitched accepts that slot, moves the step on and sets up the hints. In the
 * shooting stage a rise in the number of fallen enemies offers the next weapon, until the whole
 * list is down and OnFrame reaches Finish. Enemies, anchors and weapon steps are matched by
 * position, so their lists must be kept in the same order.
 */
#include "levels/guided/tutorial_manager.h"

#include "enemies/stats.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/data.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/ui/hud/ui_game_play.h"
#include "frame/ui/ui_manager.h"
#include "frame/utility/index_utility.h"
#include "levels/guided/hints.h"
#include "platform/analytics.h"
#include "platform/platform.h"
#include "player/fps_player.h"
#include "player/input/input_control.h"
#include "player/input/ui_button.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"

namespace cubeburst {
namespace {

// These are the values of currentWeaponIndex before WeaponSwitched raises it. While the zoom
// lesson is being played the index is already 4, which is why other methods compare with kZoomStep
// + 1.
enum WeaponStep { kFirstStep, kSwordStep, kRifleStep, kZoomStep };

// Places among the children of the UI root, of the HUD and of its buttons
constexpr int kHudChild = 5;
constexpr int kButtonsChild = 2, kSlotsChild = 4;
constexpr int kReloadChild = 2, kZoomChild = 4, kJumpChild = 5;

constexpr std::size_t kLastingHint = 1;
constexpr float kAnchorSlack = 0.5f; // metres; an agent rests a little off the floor

Ref<Object> ChildOf(const Ref<Object>& parent, int index) {
    // Passes an empty parent on as an empty result, so a chain of lookups can be written without
    // checks in between.
    return parent ? parent->Child(index) : nullptr;
}

void Report(std::string_view event) {
    Platform::Current().analytics->Record(event, {});
}

} // namespace

COMPONENT(TutorialManager) {
    FIELDS(stage, enemies, m_anchorSpawn, weaponOrder, ChangeWeaponTutorial, currentWeaponIndex,
           sidearm);
    FIELDS(ShootTutorial, ShootText, ShootIcon, zoomTutorial, EndTutorialObj, skipped);
    FIELDS(m_ic, m_firebutton, jumpButton, zoomButton, secondButtons, countOfDeads);
    OPERATIONS(NextStage, WeaponSwitched, ShowShoot, ForceEndTutorial, FinishedTutorial, Skip,
               SkipWithBackButton);
}

void TutorialManager::OnStart() {
    Director::OnStart();
    FindHudControls();
    if (player && player->weaponManager && sidearm != WeaponID::Unarmed)
        player->weaponManager->SpawnWeapon(sidearm, 0);
    if (gameplay) {
        gameplay->SetUpForTutorial();
        // The pause stays, as everywhere: a player who reaches for it must not lose the lessons.
        Switch(gameplay->cubePanel(), false);
    }
    // Reads the record before Finish sets it, which is how a replay is told from a first run.
    Report(Data::FinishedTutorial() ? "ReplayingTutorial" : "TutorialStarted");
    BeginLooking();
    // There is no firing until the first weapon step has been accepted.
    HandOverFire(false);
}

void TutorialManager::FindHudControls() {
    const Ref<Object> hud = UI ? UI->object().Child(kHudChild) : nullptr;
    const Ref<Object> buttons = ChildOf(hud, kButtonsChild);
    const auto fill = [](Ref<Object>& control, const Ref<Object>& found) {
        // A control that was set beforehand is kept; the HUD lookup fills just the gaps.
        if (!control) control = found;
    };
    // Exactly two entries are needed, because indices 0 and 1 are written below.
    secondButtons.resize(2);
    fill(jumpButton, ChildOf(buttons, kJumpChild));
    fill(zoomButton, ChildOf(buttons, kZoomChild));
    fill(secondButtons[0], ChildOf(buttons, kReloadChild));
    fill(secondButtons[1], ChildOf(hud, kSlotsChild));
}

void TutorialManager::OnDisable() {
    Director::OnDisable();
    if (gameplay) Switch(gameplay->cubePanel(), true);
    Switch(OriginalDeactivate, true);
    // Makes isOn() false, which ends the special treatment of weapons.
    running = {};
}

void TutorialManager::OnFrame() {
    if (!Tick()) return;
    // Comes before the other steps, so no weapon or lesson is handled once the tutorial is over.
    // Finish is then called again in later frames and guards itself.
    if (stage == TutorialStage::Finished) return Finish();
    // Runs before the check for a due stage, so a weapon drawn during the pause between stages is
    // still noticed.
    FollowWeapon();
    if (!StageIsDue()) return;
    if (stage == TutorialStage::Shoot) return RunShooting();
    RunLesson();
    // Enemies can fall before the shooting stage, and then the rest of the lessons is skipped. An
    // empty enemy list counts as beaten, 0 >= 0, and ends the tutorial at the first due stage.
    if (!EnemiesDied()) return;
    Switch(EndTutorialObj, true);
    stage = TutorialStage::Finished;
}

void TutorialManager::NextStage() {
    stage = std::min(TutorialStage(static_cast<int>(stage) + 1), TutorialStage::Finished);
    fTimer = 0;
}

void TutorialManager::RunLesson() {
    // At most one lesson is passed in a call, and a lesson still waiting returns before NextStage.
    // The Pickup stage waits for showShootTutorial, which WeaponSwitched sets when the weapon
    // offered at the end of Movement is drawn.
    if (stage == TutorialStage::Look && PassesLook()) {
        BeginMoving();
        Switch(jumpButton, true);
    } else if (stage == TutorialStage::Movement && PassesMovement()) {
        EndMoving();
        ShowNextWeapon();
    } else if (stage == TutorialStage::Pickup && showShootTutorial) {
        ShowFireControls(true);
        TintFireButton(kTaught);
        ShowShootHints(true);
    } else {
        return;
    }
    NextStage();
}

void TutorialManager::RunShooting() {
    // This call also refreshes countOfDeads, which the branch below reads, so it has to come
    // first.
    if (EnemiesDied()) {
        ShowShootHints(true);
        TintFireButton(Color::white);
        NextStage();
    } else if (lastCountOfDeads < countOfDeads) {
        // Remembering the count makes a fall offer a weapon once, not in each frame that follows.
        lastCountOfDeads = countOfDeads;
        ShowNextWeapon();
    }
}

void TutorialManager::Finish() {
    // The exchange answers true the first time and false afterwards, so the end is recorded once
    // although OnFrame keeps calling this.
    if (!std::exchange(enter, false)) return;
    if (gameplay) gameplay->FinishTutorial();
    Data::FinishedTutorial(true);
    // The last lesson's banner would stand under the closing words.
    ShowShootHints(false);
    Switch(zoomTutorial, false);
    if (!skipped) Switch(EndTutorialObj, true);
}

bool TutorialManager::EnemiesDied() {
    // A destroyed enemy counts as down, as does one without health.
    countOfDeads = static_cast<int>(std::ranges::count_if(
        enemies, [](const Ref<Stats>& enemy) { return !enemy || enemy->Health() <= 0; }));
    // As the enemies fall in order, the count is also the index of the next one: with two down,
    // enemies[2] is put in place. With the whole list down the index is out of bounds and
    // PlaceEnemy does nothing. The first enemy is placed by WeaponSwitched, since a count of 0 is
    // left out here.
    if (countOfDeads > 0) PlaceEnemy(countOfDeads);
    return countOfDeads >= std::ssize(enemies);
}

std::optional<int> TutorialManager::OfferedSlot() const {
    if (!weaponOffered || IndexUtility::OutOfBounds(weaponOrder, currentWeaponIndex))
        return std::nullopt;
    // The index rises only when the offer is accepted, so until then it still points at the
    // offered step.
    return weaponOrder[currentWeaponIndex];
}

Ref<Stats> TutorialManager::Foe() const {
    if (weaponOffered || stage < TutorialStage::Pickup || stage == TutorialStage::Finished)
        return nullptr;
    // They are shot in order, each with the weapon handed out before it.
    const auto standing = std::ranges::find_if(
        enemies, [](const Ref<Stats>& enemy) { return enemy && enemy->Health() > 0; });
    // An enemy at position n needs n + 1 accepted steps. After the first weapon the index is 1, so
    // enemies[0] is answered; once it falls, enemies[1] is held back until the second weapon is
    // drawn.
    if (standing == enemies.end() || standing - enemies.begin() >= currentWeaponIndex)
        return nullptr;
    return *standing;
}

bool TutorialManager::AsksToAim() const {
    return currentWeaponIndex == kZoomStep + 1 && Foe();
}

void TutorialManager::PlaceEnemy(int index) const {
    if (IndexUtility::OutOfBounds(enemies, index) ||
        IndexUtility::OutOfBounds(m_anchorSpawn, index))
        return;
    const Ref<Stats>& enemy = enemies[index];
    const Ref<Transform>& anchor = m_anchorSpawn[index];
    // EnemiesDied calls this on each check, so an enemy already within half a metre must be left
    // alone. Otherwise it would be switched off and on again continually.
    if (!enemy || !anchor ||
        Distance(enemy->transform().Position(), anchor->Position()) < kAnchorSlack)
        return;
    // Kept off during the move, so it comes on at the anchor and not at its old place.
    Switch(enemy, false);
    enemy->transform().SetPosition(anchor->Position());
    Switch(enemy, true);
}

/// Keys and controllers choose and aim a weapon without the HUD, which would have told us.
void TutorialManager::FollowWeapon() {
    if (!player || !player->weaponManager) return;
    const PlayerWeapons& inventory = *player->weaponManager;
    const int chosen = inventory.currentWeaponIndex;
    if (weaponOffered) {
        // Pick-up slots have negative indices in the inventory, while the HUD numbers them after
        // the carried weapons. With four carried, -1 becomes 4 + 0 = 4 and -2 becomes 4 + 1 = 5.
        WeaponSwitched(chosen < 0 ? inventory.Count() + ~chosen : chosen);
    } else if (currentWeaponIndex == kZoomStep + 1 && player->zoomed != isShootActive) {
        // ShowShoot flips isShootActive, which then equals the zoom state again, so this happens
        // once per change of zoom.
        ShowShoot();
    }
}

void TutorialManager::ShowNextWeapon() {
    // Past the last step nothing is offered, and the weapon in hand keeps its fire controls.
    if (IndexUtility::OutOfBounds(weaponOrder, currentWeaponIndex)) return;
    weaponOffered = true;
    ShowShootHints(false);
    HandOverFire(false);
    if (gameplay) gameplay->ShowNextWeaponTutorial(weaponOrder[currentWeaponIndex]);
    if (currentWeaponIndex < std::ssize(ChangeWeaponTutorial))
        Switch(ChangeWeaponTutorial[currentWeaponIndex], true);
}

void TutorialManager::WeaponSwitched(int index) {
    // While a weapon is offered, FollowWeapon calls this in each frame with whatever is in hand,
    // so another slot is simply ignored.
    if (IndexUtility::OutOfBounds(weaponOrder, currentWeaponIndex) ||
        index != weaponOrder[currentWeaponIndex])
        return;
    weaponOffered = false;
    Switch(ChangeWeaponTutorial, false);
    ShowWeaponIcon(index);
    // The switch sees the old step, while the index already stands at the next one.
    switch (currentWeaponIndex++) {
    case kFirstStep:
        Switch(secondButtons, true);
        // EnemiesDied starts placing enemies after the first fall, so the first one has to be
        // brought in here.
        PlaceEnemy(0);
        break;
    case kSwordStep:
        SetText(ShootText, "The Sword is great for close range combat.\nLet’s cut the enemy!");
        break;
    case kRifleStep: SetText(ShootText, "Rifles are great for mixed combat."); break;
    case kZoomStep:
        SetText(ShootText, "Shoot the enemy on the hill!");
        Switch({zoomButton, zoomTutorial}, true);
        // Starts from false so that the first zoom turns the shooting controls on. The return
        // below leaves firing withdrawn until then.
        isShootActive = false;
        return;
    default: break; // past the last weapon: only the hints again
    }
    ShowShootHints(true);
    HandOverFire(true);
    showShootTutorial = true;
}

/// The HUD counts the pick-up slots on from the carried weapons.
void TutorialManager::ShowWeaponIcon(int slot) const {
    if (!ShootIcon || !player || !player->weaponManager) return;
    const PlayerWeapons& inventory = *player->weaponManager;
    const int count = inventory.Count();
    // Undoes the numbering used in FollowWeapon: with four carried weapons, slot 5 gives ~(5 - 4)
    // = -2.
    const Ref<Weapon> weapon = inventory[slot < count ? slot : ~(slot - count)];
    if (weapon && weapon->mySprite) ShootIcon->sprite = weapon->mySprite;
}

void TutorialManager::ShowShoot() {
    // Must read the flag before the next line flips it: the aiming hint comes back when shooting
    // was active and goes away when it was not.
    Switch(zoomTutorial, isShootActive);
    showShootTutorial = isShootActive = !isShootActive;
    ShowShootHints(isShootActive);
    HandOverFire(isShootActive);
}

void TutorialManager::ShowShootHints(bool on) const {
    for (std::size_t i = 0; i < ShootTutorial.size(); ++i)
        Switch(ShootTutorial[i], on || i == kLastingHint);
}

/// A press that is held while the button comes or goes must not fire on.
void TutorialManager::HandOverFire(bool on) const {
    if (m_firebutton) m_firebutton->FakeUp();
    if (m_ic) m_ic->fireHold = false;
    ShowFireControls(on);
}

void TutorialManager::ForceEndTutorial() {
    RestoreControls();
    if (gameplay) Switch(gameplay->pauseButtonGameObject(), true);
    Switch(LookTutorial, false);
    Switch(MovementTutorial, false);
    ShowShootHints(false);
    Data::ReplayingTutorial(true);
    fTimer = kStagePause;
    // The next frame that ticks goes straight to Finish, which writes its own record if that has
    // not been done. The preference below is a separate one.
    stage = TutorialStage::Finished;
    Log::Debug("<color=blue>Tutorial passed </color>");
    Preferences::SetInt(Pref::kTutorial, Pref::kTutorialPassed);
}

void TutorialManager::FinishedTutorial() {
    Report("TutorialFinished");
    // The result is stored before the scene changes.
    ForceEndTutorial();
    UIManager::LoadScene(SceneName::kMenu);
}

} // namespace cubeburst
