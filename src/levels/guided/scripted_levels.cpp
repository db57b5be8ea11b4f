/*
 * Drives two levels through tables of stages, where an entry holds a pass condition, the hints
 * shown while it waits, the props destroyed when it is passed, and an action to run then. OnStart
 * builds the table and OnFrame hands the current stage to Run as an index. Run tests the
 * condition, swaps the hints, clears the props and runs the action; its true result makes OnFrame
 * call NextStage. The table rows and the TutorialStage values must therefore stay in the same
 * order. Actions also leave state for later conditions, such as curWeap and nightVision, so moving
 * a row can break the one after it.
 */
#include "levels/guided/scripted_levels.h"

#include "enemies/stats.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/render/lighting.h"
#include "engine/ui/text.h"
#include "frame/locator.h"
#include "frame/ui/hud/ui_information_manager.h"
#include "frame/ui/ui_manager.h"
#include "frame/utility/index_utility.h"
#include "levels/furniture/doors.h"
#include "levels/furniture/night_vision.h"
#include "player/fps_player.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"

namespace cubeburst {
namespace {

constexpr std::string_view kUnlockClip = "unlock";
constexpr int kGunClip = 2;        // a bow or a blade holds less
constexpr float kPackReach = 1.8f; // metres from the player's middle

/// Some pick-ups only switch themselves off.
bool IsTaken(const Ref<Object>& pickup) {
    // Inactive counts as taken, so the pickup has to be active before its stage is tested. The
    // ammo stage depends on this: the weapon-switch stage turns ammoPickup on in its action, just
    // before the stage number moves on.
    return !pickup || !pickup->IsActiveSelf();
}

void HidePanelOf(const Ref<Text>& text) {
    // The text sits on a panel, so its parent is switched off and the background goes with it.
    if (text) Switch(text->object().Parent(), false);
}

} // namespace

COMPONENT(ScriptedLevel) {
    FIELDS(LevelAmbience, enemies, enemies2, enemies3, enemiesBoss, Unlockanim);
    FIELDS(MoveToTutorialTrigger, MoveToTutorialTrigger2, MoveToTutorialTrigger3,
           MoveToTutorialTrigger4);
    FIELDS(ShootTutorial, ShootTutorial2, ShootTutorial3, ShootTutorialBoss, UnlockTutorial,
           MoveToTutorial, MoveToTutorial2, MoveToTutorial3, MoveToTutorial4);
    FIELDS(ShootTutorialObjs, ShootTutorialObjs2, ShootTutorialObjs3, ShootTutorialObjsBoss,
           UnlockTutorialObjs, MoveToTutorialObjs, MoveToTutorialObjs2, MoveToTutorialObjs3,
           MoveToTutorialObjs4);
}

bool ScriptedLevel::Defeated(const Enemies& group) {
    // Tests whether the Refs still hold something and does not look at health, so a group is
    // defeated once its Stats are gone. An empty group passes at once.
    return std::ranges::none_of(group, &Ref<Stats>::operator bool);
}

bool ScriptedLevel::Gone(const Objects& objects) {
    // An object that is merely switched off still counts as present here, unlike in IsTaken. An
    // empty list passes at once.
    return std::ranges::none_of(objects, &Ref<Object>::operator bool);
}

std::function<bool()> ScriptedLevel::Reached(const Ref<PlayerTrigger>& waypoint) {
    // The lambda keeps its own copy of the Ref, taken when the table is built, so a waypoint
    // assigned to the field later is not seen. An unset waypoint counts as reached; otherwise the
    // level would wait there for good.
    return [waypoint] { return !waypoint || waypoint->passed; };
}

std::function<void()> ScriptedLevel::Play(const Ref<Animation>& animation) {
    // Copies the Ref for the same reason as Reached. With no animation the stage still passes and
    // nothing is played.
    return [animation] {
        if (animation) animation->Play(kUnlockClip);
    };
}

void ScriptedLevel::OnStart() {
    Director::OnStart();
    infomngr = UIInformationManager::instance;
    if (infomngr) HidePanelOf(infomngr->m_EnemyText);
}

bool ScriptedLevel::Run(int stage) {
    // The condition is tested last because some conditions have side effects, such as
    // HasSwitchedWeapon and PassesFirstFight, and these should wait until the stage is due. Both
    // tables have sixteen rows, so TutorialStage::Finished, which is 16, is out of bounds and ends
    // here.
    if (!Tick() || !StageIsDue() || IndexUtility::OutOfBounds(stages, stage)) return false;
    const Stage& current = stages[stage];
    if (!current.passes()) return false;

    // With sixteen rows, stage 14 has a successor and stage 15 has none. After stage 15 the result
    // is false and the stage number stays, so a later frame that gets this far passes the row
    // again. The action of a last row must bear being repeated.
    const bool hasNext = stage < IndexUtility::Last(stages);
    // Old hints go off before the new ones come on, so an object listed in both stages stays
    // visible. The action comes last and can still change what the hints have just switched.
    Switch(current.hints, false);
    for (const Ref<Object>& prop : current.props) Destroy(prop);
    if (hasNext) Switch(stages[stage + 1].hints, true);
    if (current.then) current.then();
    return hasNext;
}

void ScriptedLevel::SilenceAmbience() const {
    for (const Ref<AudioSource>& source : LevelAmbience) {
        // Empty entries are skipped. Disabling a source a second time changes nothing, which
        // matters because this runs in the last row of both tables.
        if (source) source->SetEnabled(false);
    }
}

COMPONENT(LinearLevelManager) {
    FIELDS(stage, TutorialGun, ammoPickup, healthPickup, enemiesHealth, curWeap);
    FIELDS(GrabWeaponTutorial, SwitchWeaponTutorial, PickUpAmmoTutorial, ShootTutorialHealth,
           PickupHealthTutorial, ShootTutorialObjsHealth, PickupHealthObjs);
    OPERATIONS(NextStage);
}

void LinearLevelManager::OnStart() {
    // The base class comes first because it fetches infomngr, which is used below.
    ScriptedLevel::OnStart();
    playerWeap = Locator::Get<PlayerWeapons>();
    stages = ListStages();
    // The first row has no hints, and Run switches on hints just for the row that follows, so the
    // first lesson has to be opened here.
    BeginLooking();
    if (infomngr) HidePanelOf(infomngr->m_LevelText);
}

std::vector<ScriptedLevel::Stage> LinearLevelManager::ListStages() {
    // Conditions and actions bound this way read the members when they are called. Hints and props
    // are copied into the table instead, so the fields must be filled before this runs.
    const auto my = [this](auto member) { return std::bind_front(member, this); };
    // A row lists condition, hints, props and action. What is left out at the end stays empty, and
    // Run checks for an empty action.
    return {
        {my(&Self::PassesLook), {}, {}, my(&Self::BeginMoving)},
        {my(&Self::PassesMovement), {}, {}, my(&Self::EndMoving)},
        {my(&Self::HoldsGun), GrabWeaponTutorial, {TutorialGun}, my(&Self::HandOverGun)},
        {my(&Self::HasSwitchedWeapon),
         SwitchWeaponTutorial,
         {},
         [this] { Switch(ammoPickup, true); }},
        {[this] { return IsTaken(ammoPickup); }, PickUpAmmoTutorial, {ammoPickup}},
        {my(&Self::EnemiesDied), ShootTutorial, ShootTutorialObjs,
         [this] { TintFireButton(Color::white); }},
        {Reached(MoveToTutorialTrigger), MoveToTutorial, MoveToTutorialObjs},
        {my(&Self::EnemiesDied2), ShootTutorial2, ShootTutorialObjs2, Play(Unlockanim)},
        {my(&Self::LocksDied), UnlockTutorial, UnlockTutorialObjs},
        {Reached(MoveToTutorialTrigger2), MoveToTutorial2, MoveToTutorialObjs2},
        {my(&Self::EnemiesDiedHealth), ShootTutorialHealth, ShootTutorialObjsHealth},
        {my(&Self::IsDoneWithHealth), PickupHealthTutorial, PickupHealthObjs},
        {Reached(MoveToTutorialTrigger3), MoveToTutorial3, MoveToTutorialObjs3},
        {my(&Self::EnemiesDied3), ShootTutorial3, ShootTutorialObjs3},
        {Reached(MoveToTutorialTrigger4), MoveToTutorial4, MoveToTutorialObjs4},
        {my(&Self::EnemiesDiedBoss), ShootTutorialBoss, ShootTutorialObjsBoss,
         my(&Self::SilenceAmbience)},
    };
}

void LinearLevelManager::OnFrame() {
    if (Run(static_cast<int>(stage))) NextStage();
}

void LinearLevelManager::NextStage() {
    // Clamped, so a call at Finished gives 17 and comes back to 16. Only the number and the timer
    // change here; hints, props and actions belong to Run and are skipped when this is called from
    // elsewhere.
    stage = std::min(TutorialStage(static_cast<int>(stage) + 1), TutorialStage::Finished);
    fTimer = 0;
}

bool LinearLevelManager::HoldsGun() const {
    // A weapon with a clip of 1 keeps the stage waiting, and so do empty hands.
    return playerWeap && playerWeap->activeWeapon &&
           playerWeap->activeWeapon->bulletsPerClip >= kGunClip;
}

void LinearLevelManager::HandOverGun() {
    ShowFireControls(true);
    TintFireButton(kTaught);
    // playerWeap needs no check because HoldsGun has just passed in the same Run. The index noted
    // here is what HasSwitchedWeapon compares against.
    curWeap = playerWeap->currentWeaponIndex;
}

/// The bare hands do not count.
bool LinearLevelManager::HasSwitchedWeapon() {
    if (!playerWeap) return false;
    // Putting the weapon away moves the mark to slot 0, so drawing the same gun again counts as a
    // switch. With the gun in slot 2, going from 2 to 0 answers false, and going from 0 back to 2
    // then answers true.
    if (playerWeap->currentWeaponIndex == 0) curWeap = 0;
    return playerWeap->currentWeaponIndex != curWeap;
}

/// An unhurt player cannot take the pack, so getting to it is enough.
bool LinearLevelManager::IsDoneWithHealth() const {
    // IsTaken has to come first: it covers the empty Ref, so healthPickup can be dereferenced in
    // the distance test.
    return IsTaken(healthPickup) || (player && player->hitPoints >= player->maximumHitPoints &&
                                     Distance(player->transform().Position(),
                                              healthPickup->transform().Position()) < kPackReach);
}

COMPONENT(LinearLevelManagerLvl2) {
    FIELDS(stage, enemiesCore, enemies4, MoveToTutorialTriggerCrawl, Unlockanim2, Unlockanim3,
           directionalLight);
    FIELDS(BreakTutorial, CrouchTutorial, MoveToTutorialCrawl, ShootTutorialCore, UnlockTutorial2,
           VisionTutorial, ShootTutorial4);
    FIELDS(BreakTutorialObjs, MoveToTutorialObjsCrawl, ShootTutorialObjsCore, UnlockTutorialObjs2,
           ShootTutorialObjs4);
    OPERATIONS(NextStage);
}

void LinearLevelManagerLvl2::OnStart() {
    ScriptedLevel::OnStart();
    stages = ListStages();
}

std::vector<ScriptedLevel::Stage> LinearLevelManagerLvl2::ListStages() {
    // As in the first level, bound members are read when called while hints and props are copied
    // now. The Vision row relies on the late reading, since nightVision is set by the row before
    // it.
    const auto my = [this](auto member) { return std::bind_front(member, this); };
    return {
        {my(&Self::PassesFirstFight), ShootTutorial, ShootTutorialObjs,
         [this] { TintFireButton(Color::white); }},
        {Reached(MoveToTutorialTrigger), MoveToTutorial, MoveToTutorialObjs},
        {my(&Self::EnemiesDied2), ShootTutorial2, ShootTutorialObjs2},
        {Reached(MoveToTutorialTrigger2), MoveToTutorial2, MoveToTutorialObjs2},
        {my(&Self::EnemiesDied3), ShootTutorial3, ShootTutorialObjs3, Play(Unlockanim)},
        {my(&Self::LocksDied), UnlockTutorial, UnlockTutorialObjs},
        {Reached(MoveToTutorialTrigger3), MoveToTutorial3, MoveToTutorialObjs3},
        {my(&Self::ItemBroken), BreakTutorial, BreakTutorialObjs, my(&Self::HandOverCrouch)},
        {my(&Self::IsCrouching), CrouchTutorial},
        {Reached(MoveToTutorialTriggerCrawl), MoveToTutorialCrawl, MoveToTutorialObjsCrawl},
        {my(&Self::EnemiesDiedCore), ShootTutorialCore, ShootTutorialObjsCore, Play(Unlockanim2)},
        {my(&Self::LocksDied2), UnlockTutorial2, UnlockTutorialObjs2, my(&Self::PutLightsOut)},
        {[this] { return !nightVision || nightVision->nightVision; }, VisionTutorial},
        {Reached(MoveToTutorialTrigger4), MoveToTutorial4, MoveToTutorialObjs4},
        {my(&Self::EnemiesDied4), ShootTutorial4, ShootTutorialObjs4, Play(Unlockanim3)},
        {my(&Self::EnemiesDiedBoss), ShootTutorialBoss, ShootTutorialObjsBoss,
         my(&Self::EndLessons)},
    };
}

void LinearLevelManagerLvl2::OnFrame() {
    if (Run(static_cast<int>(stage))) NextStage();
}

void LinearLevelManagerLvl2::NextStage() {
    // Clamped at Finished, the value one past the last row.
    stage = std::min(TutorialStage(static_cast<int>(stage) + 1), TutorialStage::Finished);
    fTimer = 0;
}

/// The HUD goes on to the next level.
void LinearLevelManagerLvl2::OnDisable() {
    Director::OnDisable();
    Switch(nightVisionCanvas, false);
    // EndLessons hides the crouch button, so it has to be shown again for whatever level uses the
    // HUD next.
    if (UI) Switch(UI->crouchButton, true);
}

bool LinearLevelManagerLvl2::PassesFirstFight() const {
    // Run does not show the hints of the first row, so the condition does it while enemies stand.
    // Run switches them off again when the fight is won.
    if (!EnemiesDied()) Switch(ShootTutorial, true);
    return EnemiesDied();
}

bool LinearLevelManagerLvl2::IsCrouching() const {
    const Ref<FPSRigidBodyWalker> walker = Locator::Get<FPSRigidBodyWalker>();
    // Without a walker the stage goes on waiting, whereas an unset waypoint lets its stage pass.
    return walker && walker->crouched;
}

void LinearLevelManagerLvl2::HandOverCrouch() {
    // The button is remembered because EndLessons has to hide it at the end of the level.
    if (UI) CrouchTutorialObj = UI->crouchButton;
    Switch(CrouchTutorialObj, true);
}

void LinearLevelManagerLvl2::PutLightsOut() {
    Environment::Current().ambient = enableNightVision::kDarkAmbient;
    Switch(directionalLight, false);
    if (UI) nightVisionCanvas = UI->nightVisionGoggles;
    Switch(nightVisionCanvas, true);
    // The next row waits for this component's flag and passes at once if none was found, so a HUD
    // without goggles does not block the level.
    if (nightVisionCanvas) nightVision = nightVisionCanvas->GetInChildren<enableNightVision>();
}

void LinearLevelManagerLvl2::EndLessons() const {
    // Runs again in later frames while the boss stage keeps passing, so it holds nothing but steps
    // that can be repeated.
    SilenceAmbience();
    Switch({CrouchTutorialObj, nightVisionCanvas}, false);
}

} // namespace cubeburst
