/*
 * Plays a level unaided: it walks, finds enemies, shoots them and carries on after a death.
 * ClearLevel, WalkTo and HuntUntil differ only in where they head and when they are done; each
 * calls Act over and over, and Act plays one step. In a step a target in sight comes first, and
 * only without one does the player walk on towards the goal. Heading, path, held keys and aim
 * carry over from step to step, so each run ends in Finish, which lets go of the keys and drops
 * the heading.
 */
#include "support/marksman.h"

#include "enemies/enemy_manager.h"
#include "engine/content/formats.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/storage/data_folder.h"
#include "frame/locator.h"
#include "player/revive.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"

namespace cubeburst {
namespace {

constexpr int kFramesPerPlan = 20;
constexpr float kLongestShot = 40;
constexpr int kReactionFrames = 36;
// Added to a direction of length 1, this offset of about 0.035 turns the aim by up to roughly two
// degrees.
constexpr float kUnsteadiness = 2 * kDegToRad;
// Smaller than the 0.8 at which WalkTo counts as arrived, so that Approach does not stop short of
// it.
constexpr float kCornerReach = 0.45f;

float DamagePerSecond(const Weapon& weapon) {
    const auto clip = static_cast<float>(std::max(weapon.bulletsPerClip, 1));
    return weapon.damage() * static_cast<float>(weapon.projectileCount) * clip /
           (clip * weapon.fireRate() + weapon.reloadTime);
}

/// The middle of any of its colliders that a shot from the eye would reach.
std::optional<Vec3> ExposedPoint(const Object& target, Vec3 eye, const Weapon& weapon) {
    const float reach = std::min(weapon.range() * 0.95f, kLongestShot);
    // A cheap test before any ray is cast. The 3 extra units allow for colliders that lie nearer
    // than the object's own position.
    if (Distance(eye, target.transform().Position()) > reach + 3) return std::nullopt;
    for (const Ref<Collider>& collider : target.GetAllInChildren<Collider>()) {
        if (!collider->IsRunning() || !weapon.bulletMask.Has(collider->GetLayer())) continue;
        const Vec3 point = collider->GetBounds().Center();
        // The first thing hit must belong to the target, so a wall in between rules this collider
        // out and the next one is tried. Liquids are left out and do not block the view.
        const auto hit =
            Physics::Raycast(eye, point - eye, reach, weapon.bulletMask.Without(Layer::Liquid));
        if (hit && hit->object().IsInside(target)) return point;
    }
    return std::nullopt;
}

} // namespace

std::vector<Ref<Object>> MarksmanTest::Enemies() {
    std::vector<Ref<Object>> enemies;
    // Either manager may be absent from a level. Inactive children are listed as well, so
    // ClearLevel is not done while some still wait.
    for (const Ref<Component>& manager : {Ref<Component>(Locator::Get<EnemyManager>()),
                                          Ref<Component>(NewEnemyManager::instance)}) {
        if (manager) std::ranges::copy(manager->object().Children(), std::back_inserter(enemies));
    }
    return enemies;
}

testing::AssertionResult MarksmanTest::ClearLevel(double maxSeconds) {
    const std::filesystem::path file = Content::Folder().parent_path() / "tests/play/routes.yaml";
    const Value routes = ParseYaml(ReadFile(file).value(), file.string());
    // The route's points are walked in order before the hunt, and a level without a route goes
    // straight to hunting. The time limit holds for each leg and again for the hunt: three points
    // at 60 seconds allow up to 240.
    for (const Vec3& point : DecodeOr(routes, Scenes::Active().name, std::vector<Vec3>())) {
        if (const auto walked = WalkTo(point, maxSeconds); !walked) return walked;
    }
    return HuntUntil([] { return Enemies().empty(); }, maxSeconds);
}

testing::AssertionResult MarksmanTest::WalkTo(Vec3 feet, double maxSeconds) {
    // Right above or below the point it waits, for a lift.
    const auto hasArrived = [&] {
        return Length(Flat(feet - Feet())) < 0.8f && std::abs(feet.y - Feet().y) < 1.2f;
    };
    // Real time is used because the game's clock can stand still, as ContinueIfDead expects after
    // a death.
    for (const double end = Time::PreciseReal() + maxSeconds;
         !hasArrived() && Time::PreciseReal() < end;)
        Act([feet] { return feet; });
    return Finish(hasArrived(), "on the way to " + testing::PrintToString(feet));
}

testing::AssertionResult MarksmanTest::HuntUntil(const std::function<bool()>& done,
                                                 double maxSeconds) {
    for (const double end = Time::PreciseReal() + maxSeconds; !done() && Time::PreciseReal() < end;)
        Act(NearestEnemy);
    return Finish(done(), "hunting");
}

testing::AssertionResult MarksmanTest::Finish(bool succeeded, std::string_view what) {
    for (const std::string_view key : {"W", "Space", "MouseLeft"}) SetHeld(key, false);
    heading.reset();
    if (succeeded) return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure()
                   << Scenes::Active().name << ": stuck at " << testing::PrintToString(Feet())
                   << " " << what << ". Left:";
    for (const Ref<Object>& enemy : Enemies())
        failure << " " << enemy->name << testing::PrintToString(enemy->transform().Position());
    return failure;
}

// The goal is asked for only when a new plan is due, since finding it may cost a path for each
// enemy.
void MarksmanTest::Act(const std::function<std::optional<Vec3>()>& goal) {
    if (ContinueIfDead()) return;
    const bool planning = Time::Frame() % kFramesPerPlan == 0;
    if (planning) DrawBestWeapon();

    const std::optional<Vec3> target = FindTarget();
    // A target is new when none was in sight or when the point jumped by more than 1 unit. That
    // restarts the count, so the player needs 37 steps on one target before firing.
    const bool isNew = !target || Distance(std::exchange(lastTarget, *target), *target) > 1;
    framesOnTarget = isNew ? 0 : framesOnTarget + 1;
    SetHeld("MouseLeft", framesOnTarget > kReactionFrames &&
                             Time::Frame() % 6 != 0); // single shots need a new press
    if (target) {
        Look(Normalized(*target - Camera::Main()->transform().Position()) +
             unsteady.InsideUnitSphere() * kUnsteadiness);
        SetHeld("W", false);
        SetHeld("Space", false);
    } else {
        // Plans every 20 frames, or at once when there is no heading, as after Finish.
        if (planning || !heading) {
            heading = goal();
            const NavPath planned =
                heading ? Navigation::CalculatePath(Feet(), *heading) : NavPath();
            path = planned.corners;
            // Where the mesh ends, or does not help, it goes on in a straight line.
            const bool helps = planned.status == PathStatus::Complete ||
                               (!path.empty() && Distance(path.back(), Feet()) > 2 &&
                                Distance(Feet(), *heading) > 12);
            // An empty path makes Approach head for the goal itself. An incomplete path is kept
            // only if it ends more than 2 units from the feet and the goal is more than 12 away.
            if (!helps) path.clear();
        }
        if (heading) Approach(*heading);
    }
    StepFrames();
}

void MarksmanTest::Approach(Vec3 goal) {
    // Corners already reached are dropped by horizontal distance alone, so a difference in height
    // does not hold the player at one.
    while (!path.empty() && Length(Flat(path.front() - Feet())) < kCornerReach)
        path.erase(path.begin());
    const Vec3 ahead = Flat((path.empty() ? goal : path.front()) - Feet());
    // On a climb the goal may be straight above, with no horizontal distance left, yet the key
    // must stay down to get up there.
    const bool walking = Length(ahead) > kCornerReach || (Walker().climbing && goal.y > Feet().y);
    if (Length(ahead) > kCornerReach) Look(Normalized(ahead) + (Walker().climbing ? kUp : Vec3()));
    SetHeld("W", walking);
    // Less than 0.3 units since the last check means the player is stuck, so it jumps. If the key
    // is already down it is let go instead, which makes the next check a fresh press.
    if (Time::Frame() % kFramesPerPlan == 0)
        SetHeld("Space", walking && Distance(std::exchange(lastPlace, Feet()), Feet()) < 0.3f &&
                             !held["Space"]);
}

bool MarksmanTest::ContinueIfDead() {
    // A stopped clock is taken for a death. The wait gives the pop-up time to appear; without one
    // nothing is clicked or counted, but the step is still used up.
    if (Time::Scale() > 0) return false;
    Step(1.1);
    if (const Ref<UISaveMe> popUp = FindFirst<UISaveMe>()) {
        ++deaths;
        SetHeld("MouseLeft", false);
        StepFrames(2);
        Drive(fmt::format("click {}", popUp->saveButtonGameObject->Id()));
    }
    return true;
}

void MarksmanTest::DrawBestWeapon() {
    const Ref<PlayerWeapons> inventory = Locator::Get<PlayerWeapons>();
    const auto worth = [](const Ref<Weapon>& weapon) {
        // Empty slots and weapons that are not ranged are worth 0, so they are never drawn in
        // place of the one in hand.
        return weapon && weapon->IsRanged() ? DamagePerSecond(*weapon) : 0;
    };
    const auto best = std::ranges::max_element(inventory->weapons, {}, worth);
    if (best == inventory->weapons.end() || worth(inventory->activeWeapon) >= worth(*best) ||
        inventory->switching)
        return;
    // Slots count from 0 and keys from 1: the weapon at index 2 is on key 3.
    TapKey(std::to_string(best - inventory->weapons.begin() + 1));
}

std::optional<Vec3> MarksmanTest::FindTarget() {
    const Ref<Weapon> weapon = Locator::Get<PlayerWeapons>()->activeWeapon;
    // No target while climbing, or Act would let go of the forward key to shoot.
    if (!weapon || Walker().climbing) return std::nullopt;
    const Vec3 eye = Camera::Main()->transform().Position();
    std::vector<Ref<Object>> targets = Enemies();
    std::ranges::stable_sort(targets, {}, [eye](const Ref<Object>& enemy) {
        return SquaredDistance(eye, enemy->transform().Position());
    });
    // Locks and whatever else may bar the way come last.
    for (const Ref<Collider>& near : Physics::OverlapSphere(eye, 10, {Layer::ShotTarget})) {
        if (near->object().Get(*Class::Named("BreakableObjectNew")))
            targets.emplace_back(&near->object());
    }
    for (const Ref<Object>& target : targets) {
        if (const auto point = ExposedPoint(*target, eye, *weapon)) return point;
    }
    return std::nullopt;
}

// Compares the lengths of the walks, not straight lines. An enemy without a complete path gets 500
// added: at 10 units it counts as 510 and loses to a walk of 300, but it is still chosen when
// there is no better one.
std::optional<Vec3> MarksmanTest::NearestEnemy() {
    std::optional<Vec3> nearest;
    float shortest = kInfinity;
    for (const Ref<Object>& enemy : Enemies()) {
        if (!enemy->IsActive()) continue;
        // The ray starts one unit higher, so that it does not begin in the floor under an enemy
        // that stands on it.
        const auto below = Physics::Raycast(enemy->transform().Position() + kUp, -kUp, 60,
                                            {Layer::World}); // for a flier
        const Vec3 place = below ? below->point : enemy->transform().Position();
        const NavPath planned = Navigation::CalculatePath(Feet(), place);
        constexpr float kOutOfReach = 500;
        const float length = planned.status == PathStatus::Complete
                                 ? planned.Length()
                                 : kOutOfReach + Distance(Feet(), place);
        if (length >= shortest) continue;
        shortest = length;
        nearest = place;
    }
    return nearest;
}

void MarksmanTest::SetHeld(std::string_view key, bool down) {
    // Only a change is sent, so Act can repeat its wishes at every step. Keys pressed by Steer or
    // TapKey are not recorded in held.
    if (std::exchange(held[key], down) != down)
        Drive(fmt::format("key {} {}", key, down ? "down" : "up"));
}

} // namespace cubeburst
