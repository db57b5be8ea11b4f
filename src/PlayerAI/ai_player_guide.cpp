/*
 * Turns the current stage of whichever tutorial guide the scene holds into a GuideAsk, then turns
 * that ask into movement and input for the bot. The overloads of AskedBy map each guide's stage to
 * a kind of task and its targets, dropping the ones already gone; AskedByGuide picks the guide.
 * FollowGuide reads the member guideAsk, not the guide itself, so that member has to be set
 * beforehand. It carries out the tasks that need no fighting, while Defeat and Break fall to its
 * default case and get nothing from it but the zoom. GetThroughTutorial watches for the end or a
 * timeout and raises playsOn, on which AIPlayerPersistent presses Play in the menu.
 */
#include "PlayerAI/ai_player.h"
#include "PlayerAI/ai_player_persistent.h"
#include "enemies/stats.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/ui/control.h"
#include "engine/ui/shortcut.h"
#include "levels/furniture/doors.h"
#include "levels/furniture/night_vision.h"
#include "levels/guided/scripted_levels.h"
#include "levels/guided/tutorial_manager.h"
#include "player/fps_player.h"
#include "player/input/input_control.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/weapons/player_weapons.h"

namespace cubeburst {
namespace {

using Kind = AIPlayer::GuideAsk::Kind;

constexpr float kTurnSpeed = 60; // degrees a second
// Serves both as the distance of the point ahead and as the search radius around it.
constexpr float kStroll = 6;     // metres
constexpr float kSwitchSeconds = 1.5f;
/// It gets through the tutorial in well under a minute. Past this it skips the rest, as a player
/// may, so that a fault there does not hold up the run.
constexpr float kLongestTutorial = 150;
// Compared for equality with Shortcut::button, so it must match that text exactly or the skip
// finds nothing.
constexpr std::string_view kSkipButton = "Skip Tutorial";

// Null references and inactive objects are left out, so the result may be empty.
std::vector<Ref<Object>> Living(const Director::Enemies& group) {
    std::vector<Ref<Object>> living;
    for (const Ref<Stats>& enemy : group) {
        if (enemy && enemy->object().IsActive()) living.emplace_back(&enemy->object());
    }
    return living;
}

std::vector<Ref<Object>> Present(const Director::Objects& objects) {
    std::vector<Ref<Object>> present;
    std::ranges::copy_if(objects, back_inserter(present),
                         [](const Ref<Object>& object) { return object && object->IsActive(); });
    return present;
}

// The kind stays Defeat even when nobody in the group is left, until the guide moves to another
// stage.
AIPlayer::GuideAsk Defeat(const Director::Enemies& group) {
    return {Kind::Defeat, Living(group)};
}

AIPlayer::GuideAsk Shatter(const Director::Objects& things) {
    return {Kind::Break, Present(things)};
}

// Once the thing is gone the ask is still a Take, but with no things, which FollowGuide has to
// check before it reads the front.
AIPlayer::GuideAsk Take(const Ref<Object>& thing) {
    return {Kind::Take, Present({thing})};
}

// Reaching a waypoint is a Take of the trigger's own object, since both come down to walking
// there. Unlike Take, a missing or passed trigger gives an empty ask, not a Take without things.
AIPlayer::GuideAsk Reach(const Ref<PlayerTrigger>& waypoint) {
    if (!waypoint || waypoint->passed) return {};
    return {Kind::Take, {&waypoint->object()}};
}

// The stage is read afresh on each call and nothing is remembered here, so the ask follows the
// guide as soon as its stage changes.
AIPlayer::GuideAsk AskedBy(const LinearLevelManager& guide) {
    using enum LinearLevelManager::TutorialStage;
    switch (guide.stage) {
    case Look: return {Kind::Turn};
    case Movement: return {Kind::Walk};
    case Pickup: return Take(guide.TutorialGun);
    case SwitchWeapon: return {Kind::Switch};
    case PickupAmmo: return Take(guide.ammoPickup);
    case Shoot: return Defeat(guide.enemies);
    case MoveTo: return Reach(guide.MoveToTutorialTrigger);
    case Shoot2: return Defeat(guide.enemies2);
    case Unlock: return Shatter(guide.UnlockTutorialObjs);
    case MoveTo2: return Reach(guide.MoveToTutorialTrigger2);
    case ShootHealth: return Defeat(guide.enemiesHealth);
    case PickupHealth: return Take(guide.healthPickup);
    case MoveTo3: return Reach(guide.MoveToTutorialTrigger3);
    case Shoot3: return Defeat(guide.enemies3);
    case MoveTo4: return Reach(guide.MoveToTutorialTrigger4);
    case ShootBoss: return Defeat(guide.enemiesBoss);
    case Finished: return {};
    }
    return {};
}

AIPlayer::GuideAsk AskedBy(const LinearLevelManagerLvl2& guide) {
    using enum LinearLevelManagerLvl2::TutorialStage;
    switch (guide.stage) {
    case Shoot: return Defeat(guide.enemies);
    case MoveTo: return Reach(guide.MoveToTutorialTrigger);
    case Shoot2: return Defeat(guide.enemies2);
    case MoveTo2: return Reach(guide.MoveToTutorialTrigger2);
    case Shoot3: return Defeat(guide.enemies3);
    case Unlock: return Shatter(guide.UnlockTutorialObjs);
    case MoveTo3: return Reach(guide.MoveToTutorialTrigger3);
    case Break: return Shatter(guide.BreakTutorialObjs);
    // Crouch, like Vision below, carries no things: the bot acts on itself and has nowhere to go.
    case Crouch: return {Kind::Crouch};
    case MoveToCrawl: return Reach(guide.MoveToTutorialTriggerCrawl);
    case ShootCore: return Defeat(guide.enemiesCore);
    case Unlock2: return Shatter(guide.UnlockTutorialObjs2);
    case Vision: return {Kind::NightVision};
    case MoveTo4: return Reach(guide.MoveToTutorialTrigger4);
    case Shoot4: return Defeat(guide.enemies4);
    case ShootBoss: return Defeat(guide.enemiesBoss);
    case Finished: return {};
    }
    return {};
}

AIPlayer::GuideAsk AskedBy(const TutorialManager& guide) {
    using enum TutorialManager::TutorialStage;
    switch (guide.stage) {
    case Look: return {Kind::Turn};
    case Movement: return {Kind::Walk};
    case Pickup:
    case Shoot:
        // An offered slot comes before a foe, so the bot changes weapon first and fights once no
        // slot is offered.
        if (const std::optional<int> slot = guide.OfferedSlot())
            return {.kind = Kind::Switch, .slot = slot};
        if (const Ref<Stats> foe = guide.Foe())
            return {.kind = Kind::Defeat, .things = {&foe->object()}, .aims = guide.AsksToAim()};
        return {};
    case Finished: return {};
    }
    return {};
}

} // namespace

AIPlayer::GuideAsk AIPlayer::AskedByGuide() {
    // The scene is searched once per bot, even if nothing turns up; a guide created after the
    // first call is not noticed.
    if (!lookedForGuide) {
        lookedForGuide = true;
        firstGuide = FindFirst<LinearLevelManager>();
        secondGuide = FindFirst<LinearLevelManagerLvl2>();
        tutorial = FindFirst<TutorialManager>();
    }
    if (firstGuide) return AskedBy(*firstGuide);
    if (secondGuide) return AskedBy(*secondGuide);
    if (tutorial) return AskedBy(*tutorial);
    return {};
}

bool AIPlayer::GuideSendsAway() const {
    // True for the kinds that call for something other than shooting at targets, including Turn,
    // Switch and Crouch, which involve no walking.
    return guideAsk.kind != Kind::Nothing && guideAsk.kind != Kind::Defeat &&
           guideAsk.kind != Kind::Break;
}

void AIPlayer::FollowGuide() {
    if (guideAsk.aims && enemy.Exists()) fpsPlayer->InputComponent->zoomHold = true;
    // Only walking waits until no enemy is left at hand.
    const bool walks = guideAsk.kind == Kind::Walk || guideAsk.kind == Kind::Take;
    if (walks && enemy.Exists()) return;
    switch (guideAsk.kind) {
    case Kind::Turn:
        // Scaling by the frame time keeps the turn rate independent of the frame rate: a frame of
        // 0.02 s turns the bot by 60 * 0.02 = 1.2 degrees.
        transform().SetRotation(
            Euler({0, transform().EulerAngles().y + kTurnSpeed * Time::Delta(), 0}));
        return;
    case Kind::Walk:
        // A new goal is chosen only on arrival, so the bot finishes one stretch before the next.
        // If no navigable point lies near the spot ahead, the goal stays as it is and the next
        // call tries again.
        if (agent->RemainingDistance() <= stopDistance) {
            if (const auto ahead =
                    Navigation::SamplePosition(Feet() + transform().Forward() * kStroll, kStroll))
                GoTo(*ahead);
        }
        return;
    case Kind::Take:
        if (!guideAsk.things.empty() && guideAsk.things.front())
            GoTo(guideAsk.things.front()->transform().Position());
        return;
    case Kind::Switch: {
        guideTimer += Time::Delta();
        // The timer is reset only when this check is passed, so time spent in a running switch
        // still counts towards the next one.
        if (guideTimer < kSwitchSeconds || playerWeapon->switching) return;
        guideTimer = 0;
        // The HUD counts the pick-up slots on from the carried weapons.
        if (const std::optional<int> slot = guideAsk.slot) {
            const int count = playerWeapon->Count();
            // Slots past the carried weapons are passed as the complement of their pick-up index,
            // which keeps pick-up 0 distinct from weapon 0. With 3 weapons, slot 2 stays 2, slot 3
            // becomes ~0 = -1 and slot 4 becomes ~1 = -2.
            return playerWeapon->SelectWeapon(*slot < count ? *slot : ~(*slot - count));
        }
        // Bare hands do not count as a weapon to switch to.
        const int held = playerWeapon->currentWeaponIndex;
        // Takes the lowest filled index that is not in hand: with weapons at 1 and 2, holding 1
        // selects 2 and holding 2 selects 1.
        for (int index = 1; index < playerWeapon->Count(); ++index) {
            if (index != held && playerWeapon->weapons[index])
                return playerWeapon->SelectWeapon(index);
        }
        return;
    }
    case Kind::Crouch: {
        // A press, then a release: the walker acts on the press alone.
        const bool crouched = fpsPlayer->FPSWalkerComponent->crouched;
        // While the player stands, the value flips on each call, giving press, release, press
        // until a press takes effect. Once crouched it stays false.
        fpsPlayer->InputComponent->crouchHold = !crouched && !fpsPlayer->InputComponent->crouchHold;
        return;
    }
    case Kind::NightVision:
        if (const Ref<enableNightVision> goggles = FindFirst<enableNightVision>();
            goggles && !goggles->nightVision)
            goggles->EnableNightVision();
        return;
    default: return;
    }
}

void AIPlayer::GetThroughTutorial() {
    // The tutorial reference is filled in by AskedByGuide, so nothing happens here before that has
    // run. The playsOn check keeps the skip from being repeated.
    if (!tutorial || !AIPlayerPersistent::Instance || AIPlayerPersistent::Instance->playsOn) return;
    if (tutorial->stage != TutorialManager::TutorialStage::Finished) {
        if (timeInSeconds < kLongestTutorial) return;
        // As a player skips it: by its button.
        const std::vector<Ref<Shortcut>> shortcuts = FindAll<Shortcut>();
        const auto skip = std::ranges::find(shortcuts, kSkipButton, &Shortcut::button);
        const Ref<Button> button = skip == shortcuts.end() ? nullptr : (*skip)->Get<Button>();
        // Without the button playsOn stays unset, so a later call looks for it again.
        if (!button) return;
        Log::Warning("The bot did not get through the tutorial's {} stage in {} s, and skips it",
                     NameOf(tutorial->stage), kLongestTutorial);
        button->onClick();
    }
    AIPlayerPersistent::Instance->playsOn = true;
}

} // namespace cubeburst
