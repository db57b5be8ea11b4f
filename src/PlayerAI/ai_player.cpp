#include "PlayerAI/ai_player.h"

#include "PlayerAI/ai_player_persistent.h"
#include "PlayerAI/detection_grid.h"
#include "PlayerAI/run_log.h"
#include "enemies/ground/enemy.h"
#include "enemies/squad/base_script.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "frame/scene_management.h"
#include "frame/ui/menu/rate_us_manager.h"
#include "frame/ui/ui_manager.h"
#include "levels/economy/cube_pickup.h"
#include "levels/furniture/doors.h"
#include "levels/horde/horde_mode.h"
#include "levels/results/enemy_counter.h"
#include "levels/results/result_screen_controller.h"
#include "levels/time_manager.h"
#include "player/camera/smooth_mouse_look.h"
#include "player/fps_player.h"
#include "player/input/input_control.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/movement/movement.h"
#include "player/props/breakable_object.h"
#include "player/props/pickups.h"
#include "player/props/weapon_pickup.h"
#include "player/revive.h"
#include "player/weapons/earn_ammo_script.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"

namespace cubeburst {
namespace {

constexpr float kStuckSeconds = 60, kStuckMetres = 5;
/// How long it leaves be what it could not get at.
constexpr double kPassOverSeconds = 30;
/// How far below a flying enemy the mesh is looked for.
constexpr float kGroundBelow = 60;
constexpr float kSniperOffset = 0.8f;
constexpr float kUpperShare = 0.7f; // of the body's half height, above its middle
constexpr double kSecondsPerDeath = 2;
constexpr float kHighestPickup = 4;
/// Stands for the length of a path that does not exist, so that any real one is preferred.
constexpr float kNoPath = 1e5f;
constexpr std::string_view kNextButton = "Buttons/Next"; // of the result screen
/// How far inside a trigger's edge the place to walk to lies, and how many places along each side
/// of it are tried.
constexpr float kInsideTrigger = 0.6f;
constexpr int kTriggerSamples = 5;

bool IsWithin(const Object& inner, const Object& outer) {
    for (Ref<Object> step = const_cast<Object*>(&inner); step; step = step->Parent()) {
        if (step.Get() == &outer) return true;
    }
    return false;
}

/// Whether walking in would open a door or gate that is unlocked but still shut.
bool OpensOnEntry(const PlayerTrigger& trigger) {
    const auto waits = [](const Passage* passage) {
        return passage && passage->unlocked && !passage->IsOpen();
    };
    return waits(trigger.doorToOpen.Get()) || waits(trigger.gateToOpen.Get());
}

} // namespace

COMPONENT(AIPlayer) {
    FIELDS(isActive, ObstacleAvoidance, speed, angularSpeed, acceleration, stopDistance, edgePush,
           jumpForceY, jumpForceZ, useGridDetection);
    FIELDS(listenRadius, attackRadius, stepBackDistance, safeMinimumDistance, retreatMaxTime,
           retreatMaxDistance, UnderAttackTime, timeNoLockMax, lookTargetOffset,
           getBestWeaponTimeCount, maxTime, minimumHealth, minimumAmmoPercentage, rechargeWeapon,
           useSniperMode, TargetNoLocked);
    FIELDS(PickupProximity, minimalSquareDistanceToDroppedCube, ignoreDropedPickups, useDummyTarget,
           dummyObject, dummyTargetColor, forceEnd, allPositions);
    FIELDS(timeInSeconds, dieCounter, ammoCounter);
    OPERATIONS(InitParameters, GetBestWeapon, UnderAttack);
}

void AIPlayer::OnStart() {
    isActive = false;
    const std::string& scene = SceneManagement::Name();
    level = scene.substr(std::min(scene.size(), SceneName::kLevel.size()));
}

void AIPlayer::InitParameters() {
    if (!isActive) return;
    fpsPlayer = object().Get<FPSPlayer>();
    playerWeapon = fpsPlayer->weaponManager;
    agent = object().Get<NavMeshAgent>();
    runLog = object().Get<RunLog>();
    grid = object().Get<DetectionGrid>();
    if (useGridDetection) grid->createColliderGrid();

    object().Get<Rigidbody>()->isKinematic = true;
    object().Get<Movement>()->SetEnabled(false);
    fpsPlayer->InputComponent->SetEnabled(false);
    fpsPlayer->MouseLookComponent->SetEnabled(false);
    if (const Ref<AimingSnap> snap = FindFirst<AimingSnap>()) snap->SetEnabled(false);
    agent->radius = ObstacleAvoidance;
    agent->baseOffset = Middle();
    agent->SetEnabled(true);
}

void AIPlayer::OnFrame() {
    SetTrigger(false); // whoever wants to shoot pulls it again below
    if (!isActive) return;
    if (!agent) InitParameters();
    if (!std::exchange(joinedRun, true)) JoinRun();

    CustomBehaviorPerLevel();
    GetStuckSystem();
    refreshTargets();
    playerStatus();
    SetNoTarget();
    timer();
    runLog->Pace();
    GetBestWeaponTime();
    if (useGridDetection) grid->Follow();

    if (climb && climb->isClimbing) {
        ClimbLadder();
    } else if (enemy.Exists()) {
        Navigate();
    } else {
        Wander();
    }
    LookAround();
    SetPace();
    stateMachine();
    FollowGuide();
    GetThroughTutorial();
}

void AIPlayer::CustomBehaviorPerLevel() {
    if (level != "3" || !activeWeapon || activeWeapon->id != WeaponID::Unarmed ||
        playerWeapon->Count() < 2)
        return;
    GetBestWeapon();
    playerWeapon->SelectWeapon(1);
}

void AIPlayer::JoinRun() {
    if (!AIPlayerPersistent::Instance) return;
    AIPlayerPersistent::Run& run = AIPlayerPersistent::Instance->run;
    if (run.reloading && run.scene == SceneManagement::Name()) {
        timeInSeconds = run.seconds;
        forceEnd = !run.ended;
    } else {
        run = {.scene = SceneManagement::Name()};
    }
    run.reloading = false;
}

void AIPlayer::GetStuckSystem() {
    // Coming back to where it was a minute ago is not standing still.
    const Vec3 here = transform().Position();
    farthestGS = std::max(farthestGS, Distance(oldPosGS, here));
    timerGS += Time::Delta();
    if (timerGS < kStuckSeconds) return;
    timerGS = 0;
    oldPosGS = here;
    // Waiting for enemies to come is not being stuck, and a reload would only start it again. Nor
    // is standing on a pick-up that it cannot take, such as a health pack while unhurt. Enemies
    // that it leaves be for now are still to be gone for.
    const bool hasSomewhereToGo =
        enemy.Exists() || !passedOver.empty() ||
        (agent->RemainingDistance() > 1 &&
         (IsCollecting() || !guideAsk.things.empty() || passage || detour));
    if (std::exchange(farthestGS, 0.f) >= kStuckMetres || !hasSomewhereToGo) return;
    if (const auto& holder = AIPlayerPersistent::Instance) {
        AIPlayerPersistent::Run& run = holder->run;
        if (run.stuckAt && Distance(*run.stuckAt, here) < kStuckMetres) {
            Log::Debug("Player stuck again where a reset did not help, going another way");
            return GoAnotherWay();
        }
        run.stuckAt = here;
        run.reloading = true;
        ++run.reloads;
    }
    Log::Debug("Player stuck, reseting scene");
    SceneManagement::Load(SceneManagement::Name());
}

void AIPlayer::GoAnotherWay() {
    // Going again for any enemy whose way ends here would only bring it back.
    const Vec3 here = Feet();
    SetAside(enemy.closest);
    for (const Ref<Object>& candidate : enemy.candidates) {
        const NavPath& path = PathTo(StandingPlace(candidate));
        if (path.status != PathStatus::Complete &&
            (path.corners.empty() || Distance(path.corners.back(), here) < kStuckMetres))
            SetAside(candidate);
    }
    if (passage) SetAside(passage->trigger);
    enemy.Forget();
    for (Choice* pickup : Pickups()) pickup->Forget();
    firingSpot.reset();
    climb.reset();
    aiState = AIState::Idle;
    Search();
    detour.reset();
    if (!enemy.Exists() && !passage) detour = FindDetour();
}

void AIPlayer::timer() {
    const auto& holder = AIPlayerPersistent::Instance;
    if (holder) holder->run.lastBotFrame = Time::Frame();
    if (!forceEnd) return;
    timeInSeconds += Time::Delta();
    if (holder) holder->run.seconds = timeInSeconds;
    if (timeInSeconds > AIPlayerPersistent::kLongestRun) EndRun();
}

void AIPlayer::EndRun() {
    forceEnd = false;
    // The holder outlives the level, and so does its wait.
    if (const auto& holder = AIPlayerPersistent::Instance) return holder->EndRun(*runLog);
    runLog->ScreenShot();
    Start(WaitToEndPlayerAI());
}

Routine AIPlayer::WaitToEndPlayerAI() {
    Log::Debug("Waiting to send last log to server (including screenshoot)");
    co_await Seconds(AIPlayerPersistent::kUploadSeconds);
    Engine::Current().RequestQuit();
}

void AIPlayer::playerStatus() {
    deathTimeRun += Time::Delta();
    const Ref<UIManager> ui = UIManager::instance;
    if (!ui) return;
    Switch(ui->m_PowerUpCanvas, false);
    if (ui->rateUs && ui->rateUs->IsRunning()) ui->rateUs->Close();

    if (ui->saveMe && ui->saveMe->IsRunning()) {
        if (const Ref<SaveLifeScript> revive = ui->saveMe->object().GetInChildren<SaveLifeScript>())
            revive->SaveLife();
        InitParameters();
        if (Time::PreciseReal() - lastDeath >= kSecondsPerDeath) CountDeath();
    }

    const bool noticeShows = ui->m_EarnAmmoButton && ui->m_EarnAmmoButton->IsRunning();
    if (!std::exchange(ammoNoticeShows, noticeShows) && noticeShows) {
        ui->m_EarnAmmoButton->RewardAmmo();
        ++ammoCounter;
        if (AIPlayerPersistent::Instance) ++AIPlayerPersistent::Instance->run.ammunitionRewards;
    }

    // The screen counts the score up first, and only then offers the way on. Its animation hides
    // the buttons at the end of the frame in which it opens, so they must be seen twice running.
    const Ref<ResultScreenController> results = FindFirst<ResultScreenController>();
    const Ref<Object> next = results ? results->object().FindChild(kNextButton) : nullptr;
    const bool offered = results && results->IsRunning() && next && next->IsActive();
    if (const auto& holder = AIPlayerPersistent::Instance;
        results && holder && TimeManager::instance && !holder->run.clearedIn) {
        holder->run.clearedIn = TimeManager::FormatTime(TimeManager::instance->m_MinutesToTest,
                                                        TimeManager::instance->m_SecondsToTest);
    }
    if (std::exchange(nextLevelOffered, offered) && offered) {
        if (AIPlayerPersistent::Instance) AIPlayerPersistent::Instance->doPlayerPositions = false;
        Log::Debug("Result Screen is open............................");
        results->NextLevel();
    }

    // A horde has no result screen to lead on from: once its last wave is over nothing more comes,
    // and the run ends there, timed by its own clock.
    const Ref<ABTest_HordeModeManager> horde = FindFirst<ABTest_HordeModeManager>();
    if (!forceEnd || !horde || !horde->uiResultScreen || !horde->uiResultScreen->IsActive()) return;
    if (const auto& holder = AIPlayerPersistent::Instance; holder && !holder->run.clearedIn) {
        const int seconds = static_cast<int>(timeInSeconds);
        holder->run.clearedIn = TimeManager::FormatTime(seconds / 60, seconds % 60);
    }
    EndRun();
}

void AIPlayer::CountDeath() {
    lastDeath = Time::PreciseReal();
    const Vec3 place = transform().Position();
    deathTimes.push_back(std::exchange(deathTimeRun, 0));
    deathPlaces.push_back(place);
    allPositions.emplace_back(place, kDied);
    deathPlacesObjects.push_back(Object::Create(fmt::format("DeathPlace_{}", ++dieCounter)));
    if (AIPlayerPersistent::Instance) ++AIPlayerPersistent::Instance->run.deaths;
    deathPlacesObjects.back()->transform().SetPosition(place);
}

void AIPlayer::refreshTargets() {
    time += Time::Delta();
    if (time <= maxTime) return;
    time = 0;
    // Without an enemy it looks round afresh, so that the nearest pick-ups are those of now.
    if (!enemy.Exists()) {
        enemy.Forget();
        for (Choice* pickup : Pickups()) pickup->Forget();
    }
    Search();
    WeaponsStatus();
}

void AIPlayer::Search() {
    findObjects();
    selectClosestTarget();
    FindPassage();
}

template <class Kind>
void AIPlayer::AddReachable(Choice& choice) {
    for (const Ref<Kind>& pickup : FindAll<Kind>()) {
        if constexpr (std::same_as<Kind, WeaponPickupC17>) {
            if (ignoreDropedPickups && pickup->wasAlreadyPicked) continue;
        }
        if (Navigation::CalculatePath(Feet(), pickup->transform().Position()).status ==
            PathStatus::Complete)
            choice.candidates.emplace_back(&pickup->object());
    }
}

void AIPlayer::findObjects() {
    for (Choice* pickup : Pickups()) pickup->candidates.clear();
    AddReachable<HealthPickup>(health);
    AddReachable<AmmoPickUniversal>(ammo);
    AddReachable<AmmoPickupC17>(ammo);
    AddReachable<WeaponPickupC17>(weapon);
    AddReachable<CubePickup>(cube);

    enemy.candidates.clear();
    otherKinds.clear();
    // A guided level's stage names what it wants fought or broken.
    guideAsk = AskedByGuide();
    if (guideAsk.kind == GuideAsk::Kind::Defeat && !guideAsk.things.empty()) {
        enemy.candidates = guideAsk.things;
        // A group may hold more than fighters: a crystal to shatter, say.
        std::ranges::copy_if(guideAsk.things, back_inserter(otherKinds),
                             [](const Ref<Object>& thing) {
                                 return !thing->Get<Enemy>() && !thing->Get<Vantrel::BaseScript>();
                             });
        return;
    }
    if (guideAsk.kind == GuideAsk::Kind::Break && !guideAsk.things.empty()) {
        enemy.candidates = otherKinds = guideAsk.things;
        return;
    }
    // The tutorial's enemies wait out of the way until their lessons.
    if (IsTaught()) return;
    for (const Ref<Enemy>& found : FindAll<Enemy>())
        enemy.candidates.emplace_back(&found->object());
    for (const auto& found : FindAll<Vantrel::BaseScript>())
        enemy.candidates.emplace_back(&found->object());

    // The level is cleared only when all that its counter counts is gone: older guards, spider
    // bots and vehicles too.
    if (!counter) counter = FindFirst<EnemyCounter>();
    if (!counter) return;
    for (const Ref<Object>& counted : counter->Counted()) {
        if (!counted || !counted->IsActive() ||
            std::ranges::any_of(enemy.candidates, [&](const Ref<Object>& known) {
                return IsWithin(*known, *counted);
            }))
            continue;
        otherKinds.push_back(counted);
    }
    // A gate whose lock is whole bars the way on.
    for (const Ref<openGate>& gate : FindAll<openGate>()) {
        if (!gate->unlocked && gate->trigger1 && gate->trigger1->object().IsActive())
            otherKinds.emplace_back(&gate->trigger1->object());
    }
    std::ranges::copy(otherKinds, back_inserter(enemy.candidates));
}

bool AIPlayer::IsOtherKind(const Ref<Object>& candidate) const {
    return std::ranges::find(otherKinds, candidate) != otherKinds.end();
}

void AIPlayer::FindPassage() {
    passage.reset();
    // A guided level leads the way through its own doors. Elsewhere the enemies on this side go
    // first, as the way back may be long or not be there at all.
    if (guideAsk.kind != GuideAsk::Kind::Nothing || reachesAnEnemy) return;
    // The place that lies deepest inside the trigger, nearest its middle, of those it can walk to:
    // the agent may stop short of it, and the mesh there may lie on either side of the door.
    float nearest = kInfinity;
    for (const Ref<PlayerTrigger>& trigger : FindAll<PlayerTrigger>()) {
        const Ref<Collider> zone = trigger->Get<Collider>();
        if (!zone || !OpensOnEntry(*trigger) || IsSetAside(&trigger->object())) continue;
        const Bounds box = zone->GetBounds();
        const Vec3 margin = glm::min(Vec3(kInsideTrigger, 0, kInsideTrigger), box.Extents());
        const Bounds inner{box.min + margin, box.max - margin};
        for (int row = 0; row < kTriggerSamples; ++row) {
            for (int column = 0; column < kTriggerSamples; ++column) {
                const Vec3 share = Vec3(row, 0, column) / static_cast<float>(kTriggerSamples - 1);
                const Vec3 point(glm::mix(inner.min.x, inner.max.x, share.x), box.Center().y,
                                 glm::mix(inner.min.z, inner.max.z, share.z));
                const auto place = Navigation::SamplePosition(point, box.Extents().y);
                if (!place || !inner.Contains(*place)) continue;
                const float offMiddle = Length(Flat(*place - box.Center()));
                if (offMiddle >= nearest ||
                    Navigation::CalculatePath(Feet(), *place).status != PathStatus::Complete)
                    continue;
                passage = Waypoint{&trigger->object(), *place};
                nearest = offMiddle;
            }
        }
    }
}

void AIPlayer::SetAside(const Ref<Object>& thing) {
    if (thing) passedOver.emplace_back(thing, Time::Now() + kPassOverSeconds);
}

bool AIPlayer::IsSetAside(const Ref<Object>& thing) const {
    return std::ranges::find(passedOver, thing, &std::pair<Ref<Object>, double>::first) !=
           passedOver.end();
}

std::optional<Bounds> AIPlayer::Body(const Object& body) const {
    std::optional<Bounds> reached;
    for (const Ref<Collider>& part : body.GetAllInChildren<Collider>()) {
        if (part->IsTrigger() || !Shots().Has(part->object().GetLayer())) continue;
        const Bounds bounds = part->GetBounds();
        if (!reached) reached = bounds;
        reached->Include(bounds);
    }
    return reached;
}

Vec3 AIPlayer::BodyMiddle(const Object& body) const {
    const std::optional<Bounds> reached = Body(body);
    return reached ? reached->Center() : body.transform().Position();
}

LayerMask AIPlayer::Shots() const {
    const LayerMask shots =
        playerWeapon->activeWeapon ? playerWeapon->activeWeapon->bulletMask : LayerMask::All();
    return shots.Without(Layer::Liquid);
}

Vec3 AIPlayer::StandingPlace(const Ref<Object>& candidate) const {
    if (!IsOtherKind(candidate)) return candidate->transform().Position();
    const Vec3 middle = BodyMiddle(*candidate);
    const Vec3 below(middle.x, std::min(middle.y, Feet().y), middle.z);
    return Navigation::SamplePosition(below, kGroundBelow).value_or(middle);
}

Vec3 AIPlayer::AimPoint(const Ref<Object>& candidate) const {
    if (IsOtherKind(candidate)) return BodyMiddle(*candidate);
    return StandingPlace(candidate) + kUp * (useSniperMode ? kSniperOffset : lookTargetOffset);
}

std::optional<Vec3> AIPlayer::ShotAt(const Ref<Object>& candidate, Vec3 eye) const {
    // Behind a parapet only the head may show.
    std::vector<Vec3> points{AimPoint(candidate)};
    if (const std::optional<Bounds> body = Body(*candidate)) {
        points.push_back(body->Center());
        points.push_back(body->Center() + kUp * (body->Extents().y * kUpperShare));
    }
    for (const Vec3& point : points) {
        const auto hit =
            Physics::Raycast(eye, Normalized(point - eye), Distance(eye, point) + 1, Shots());
        if (hit && IsWithin(hit->object(), *candidate)) return point;
    }
    return std::nullopt;
}

bool AIPlayer::Sees(const Ref<Object>& candidate) const {
    return ShotAt(candidate, fpsPlayer->cameraTransform->Position()).has_value();
}

bool AIPlayer::IsTargetPart(const Ref<Object>& hit) const {
    return hit && enemy.Exists() && IsWithin(*hit, *enemy.closest);
}

void AIPlayer::selectClosestTarget() {
    for (Choice* pickup : Pickups()) {
        for (const Ref<Object>& candidate : pickup->candidates) {
            const Vec3 offset = candidate->transform().Position() - transform().Position();
            if (std::abs(offset.y) < kHighestPickup)
                pickup->Offer(candidate, glm::dot(offset, offset));
        }
    }
    // On its way where the guide sends it, it only fights off those in sight and at hand.
    const bool isSentAway = GuideSendsAway();
    if (isSentAway) enemy.Forget();
    std::erase_if(passedOver,
                  [](const auto& entry) { return !entry.first || entry.second < Time::Now(); });
    reachesAnEnemy = false;
    for (const Ref<Object>& candidate : enemy.candidates) {
        if (IsSetAside(candidate)) continue;
        const float length = PathLength(StandingPlace(candidate));
        reachesAnEnemy |= lastPath.path.status == PathStatus::Complete;
        if (isSentAway && (length > attackRadius || !Sees(candidate))) continue;
        enemy.Offer(candidate, length * length);
    }
}

void AIPlayer::Choice::Offer(const Ref<Object>& candidate, float squared) {
    if (Exists() && squared >= squaredDistance) return;
    closest = candidate;
    squaredDistance = squared;
}

float AIPlayer::Middle() const {
    return fpsPlayer->FPSWalkerComponent->standingCapsuleheight / 2;
}

Vec3 AIPlayer::Feet() const {
    return transform().Position() - kUp * Middle();
}

const NavPath& AIPlayer::PathTo(Vec3 point) {
    const Vec3 from = Feet();
    if (lastPath.frame != Time::Frame() || lastPath.from != from || lastPath.to != point)
        lastPath = {Time::Frame(), from, point, Navigation::CalculatePath(from, point)};
    return lastPath.path;
}

float AIPlayer::PathLength(Vec3 point) {
    const NavPath& path = PathTo(point);
    if (path.corners.empty()) return kNoPath;
    // A path that stops short leaves the rest of the way to go.
    return path.Length() +
           (path.status == PathStatus::Partial ? Distance(path.corners.back(), point) : 0);
}

} // namespace cubeburst
