/*
 * Plays the tutorial and the scripted levels to their end through simulated input. FinishTutorial
 * goes through a fixed row of lessons and checks the banners on the way. PlayScriptedLevel has no
 * such script: it reads the director's stage, lets FollowHint make one attempt at it, and waits
 * for the stage to change. Success is judged by what the game shows, so the helpers that walk and
 * shoot report nothing themselves.
 */
#include "support/guided_play.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "frame/scene_management.h"
#include "levels/guided/hints.h"
#include "levels/guided/scripted_levels.h"
#include "levels/guided/tutorial_manager.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"

namespace cubeburst {

void GuidedPlayTest::LookAround() {
    if (!options.touch) {
        Drive("mouse 120 0");
        return Step(0.5);
    }
    // Finger 8 is free, since the stick has 0 and the HUD's actions 1 to 7. The pause after each
    // phase gives the game frames in which to see the drag.
    for (const auto& [phase, x] :
         {std::pair("down", 700), {"move", 780}, {"move", 860}, {"up", 860}}) {
        Finger(phase, 8, Vec2(x, 300));
        Step(0.1);
    }
}

void GuidedPlayTest::TakeSteps() {
    Look(kForward);
    Steer({0, 1});
    Step(1.1);
    Steer({});
}

// Each round aims afresh and then either walks for 0.2 seconds or fires once, so a moving target
// is followed. It ends when the reference turns empty or after 150 rounds, and the caller has to
// find out which.
void GuidedPlayTest::Attack(const Ref<Object>& target, float reach) {
    for (int tries = 0; target && tries < 150; ++tries) {
        const Vec3 line =
            target->Get<Collider>()->GetBounds().Center() - Camera::Main()->transform().Position();
        Look(line);
        if (Length(line) > reach) {
            Steer({0, 1});
            Step(0.2);
            Steer({});
            StepFrames();
        } else {
            Tap("Fire");
            Step(0.3);
        }
    }
}

testing::AssertionResult GuidedPlayTest::FinishTutorial() {
    const auto shows = [&](std::string_view hint) {
        return StepUntil([&] { return Find(hint)->IsActive(); });
    };
    const auto misses = [](std::string_view what) {
        return testing::AssertionFailure() << "The tutorial never got to " << what;
    };
    if (!StepUntil(TutorialManager::isOn)) return misses("its start");
    Step(Director::kStagePause);
    LookAround();
    if (!shows("Move Hint")) return misses("Move Hint");
    TakeSteps();

    // The reach decides how Attack closes in: at 2.4 it walks right up to the enemy before the
    // first blow, at 60 it shoots from almost anywhere.
    const struct {
        const char *hint, *key, *slot, *enemy;
        float reach;
    } lessons[] = {{"Staff Hint", "2", "Slot 2", "First", 15},
                   {"Sword Hint", "5", "PickUp Slot", "Second", 2.4f},
                   {"Musket Hint", "3", "Slot 3", "Third", 8},
                   {"Crossbow Hint", "4", "Slot 4", "Lookout", 60}};
    for (const auto& lesson : lessons) {
        if (!shows(lesson.hint)) return misses(lesson.hint);
        Step(1);
        options.touch ? Click(lesson.slot) : TapKey(lesson.key);
        Step(1);
        // With the keys, zoom stays held through the lessons that follow, until the Release after
        // the loop. A tap on the thumb control leaves nothing to let go.
        if (Find("Zoom Hint")->IsActive()) options.touch ? Tap("Zoom") : Hold("Zoom");
        if (!shows("Fire Hint")) return misses("Fire Hint");
        const Ref<Weapon>& held = Player().weaponManager->activeWeapon;
        if (!held || Find("Fire Hint/Card/Picture")->Get<Image>()->sprite != held->mySprite)
            return testing::AssertionFailure()
                   << "The hint after " << lesson.hint << " does not show the weapon in hand";
        Attack(Find(lesson.enemy), lesson.reach);
    }
    if (!options.touch) Release("Zoom");
    if (!shows("Closing")) return misses("its closing words");
    for (const char* banner : {"Fire Hint", "Zoom Hint"}) {
        if (Find(banner)->IsActive())
            return testing::AssertionFailure() << banner << " stays up under the closing words";
    }
    if (!StepUntil([] { return SceneManagement::Name() == SceneName::kMenu; }))
        return misses("the menu");
    Step(1);
    return testing::AssertionSuccess();
}

void GuidedPlayTest::FollowHint(std::string_view stage) {
    const Ref<TutorialArrow> arrow = FindFirst<TutorialArrow>();
    // Without an arrow there is no goal, which only matters to the stages handled after the ones
    // that need no place to go.
    const Ref<Transform> goal = arrow ? arrow->ObjectsToPointAt.at(arrow->CurObj) : nullptr;
    if (stage == "Look") return LookAround();
    if (stage == "Movement") return TakeSteps();
    if (stage == "SwitchWeapon") return TapKey("2");
    if (stage == "Vision") return TapKey("N");
    // The same tap crouches and stands up, so it is sent only when the stance is wrong. A crouched
    // player in ShootCore spends this attempt on standing up and attacks on the next one.
    if ((stage == "Crouch" || stage == "ShootCore") && Walker().crouched != (stage == "Crouch"))
        return Tap("Crouch");
    if (!goal || stage == "Crouch") return;
    // ShootCore must be caught here, because the test for names starting with "Shoot" below would
    // match it too.
    if (stage == "Break" || stage == "ShootCore") return Attack(&goal->object());
    if (stage == "MoveToCrawl") { // WalkTo would take the slow pace for being stuck, and jump up
        Look(Flat(goal->Position() - Feet()));
        Steer({0, 1});
        Step(3);
        Steer({});
    } else if (stage.starts_with("Shoot")) {
        HuntUntil([&] { return !goal; }, 30);
    } else if (stage.starts_with("Unlock")) {
        // Stops three units behind the goal along its forward axis, with the feet 1.6 below it: a
        // goal at (0, 1.6, 10) facing +z gives (0, 0, 7). The goal is tested again because it may
        // be gone after the walk.
        WalkTo(goal->Position() - goal->Forward() * 3.f - kUp * 1.6f, 20);
        if (goal) Attack(&goal->object());
    } else {
        WalkTo(goal->Position(), 20);
    }
}

testing::AssertionResult GuidedPlayTest::PlayScriptedLevel(std::string_view until) {
    const Ref<ScriptedLevel> director = FindFirst<ScriptedLevel>();
    const auto stage = [&] {
        const auto first = director.As<LinearLevelManager>();
        return std::string(first ? NameOf(first->stage)
                                 : NameOf(director.As<LinearLevelManagerLvl2>()->stage));
    };
    constexpr int kTries = 6;
    // Tries count for one stage only and start again when it changes. Six attempts are made at a
    // stage; the seventh pass reports it as stuck.
    for (int tries = 0; !director->EnemiesDiedBoss();) {
        const std::string current = stage();
        if (current == until) break;
        if (++tries > kTries)
            return testing::AssertionFailure()
                   << SceneManagement::Name() << ": stuck in " << current << " at "
                   << testing::PrintToString(Feet());
        FollowHint(current);
        if (StepUntil([&] { return stage() != current; },
                      current.starts_with("Shoot") ? 1 : Director::kStagePause))
            tries = 0;
        Step(0.1); // the arrow turns to its next target
    }
    return testing::AssertionSuccess();
}

} // namespace cubeburst
