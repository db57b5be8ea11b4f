/*
 * Plays short scenes with ground enemies and checks how they notice the player, move, attack, take
 * damage, die and pay out. A test builds its scene through Stage or StageOne, which load a floor,
 * the player and the enemies and then refill the three references that the fixture shares. After
 * that the test steps the game and reads the outcome through those references, so they stand for
 * the latest scene and not for one staged before. Tests of balance and difficulty make their
 * settings before they stage, so that the enemies start out with them.
 */
#include "enemies/arrow_projectile.h"
#include "enemies/ground/enemy.h"
#include "enemies/older/character_damage.h"
#include "enemies/older/npc_attack.h"
#include "enemies/stats.h"
#include "engine/physics/physics.h"
#include "engine/render/drawable.h"
#include "engine/ui/text.h"
#include "frame/ui/pickup_icons.h"
#include "levels/balance/balance_central.h"
#include "levels/dynamic_difficulty_manager.h"
#include "levels/economy/block_currency.h"
#include "levels/economy/cube_pickup_manager.h"
#include "levels/results/point_system_manager.h"
#include "player/fps_player.h"
#include "player/props/pickups.h"
#include "player/props/power_up.h"
#include "services/remote_config_manager.h"
#include "support/scene_test.h"

namespace cubeburst {

namespace {

constexpr float kPlayerHealth = 100;
// Twelve units down the player's line of sight, turned round to face the player. The text is
// pasted among the keys of an entry, so it has no braces of its own.
constexpr auto kStandingAhead = "position: [0, 0, 12], yaw: 180";

/// A flat yard with the player at the origin, looking along z.
class GroundEnemyTest : public SceneTest {
protected:
    GroundEnemyTest() { Launch(); }

    // Both texts are entries of a YAML list, parted by commas and without outer brackets. An empty
    // scenery leaves a comma at the end of the list, which YAML allows.
    void Stage(std::string_view enemies, std::string_view scenery = {},
               const std::string& sceneName = "YardLevel") {
        // The text passes through fmt, so literal braces are doubled. The floor's centre lies at
        // -0.5 and it is 1 thick, which puts the ground at height 0; it reaches 20 units from the
        // origin along x and z.
        Load(fmt::format(R"([
          {{name: Floor, layer: World, position: [0, -0.5, 0], components: [{{BoxCollider: {{size: [40, 1, 40]}}}}, NavMeshSurface]}},
          {{template: level_base, set: {{FPS Player: {{position: [0, 1.1, 0]}}}}}},
          {{template: enemies/base/group, children: [{}]}}, {}])",
                         enemies, scenery),
             sceneName);
        player = Find<FPSPlayer>("FPS Player");
        // At least one entry must be an Enemy, because its stats are fetched straight away. With
        // several staged, this is just the first one found.
        enemy = FindFirst<Enemy>();
        stats = enemy->Get<Stats>();
    }
    void StageOne(std::string_view kind, std::string_view more = {},
                  std::string_view scenery = {}) {
        Stage(fmt::format("{{template: {}, {}, {}}}", kind, kStandingAhead, more), scenery);
    }
    // Compares with the hit points at the time of the call, so a second call waits for a new loss.
    // It returns false when the time runs out, which is how tests show that a blow missed.
    bool WaitForHurt(double seconds = 12) {
        return StepUntil([&, before = player->hitPoints] { return player->hitPoints < before; },
                         seconds);
    }

    // Stands between the two: it covers x from -3 to 3 and z from 6.5 to 7.5, with the player at z
    // 0 and the enemy at z 12.
    static constexpr auto kWall = "{name: Wall, layer: World, position: [0, 2, 7], components: "
                                  "[{BoxCollider: {size: [6, 4, 1]}}]}";

    Ref<FPSPlayer> player;
    Ref<Enemy> enemy;
    Ref<Stats> stats;
};

TEST_F(GroundEnemyTest, EveryKindComesRoundACornerHurtsThePlayerAndDies) {
    std::vector<EnemyTypes::EnemyType> seen;
    for (const std::string& document : Content::List("templates/enemies/")) {
        // Cuts off the first folder: "templates/enemies/wolf" becomes "enemies/wolf", the form in
        // which a template is asked for.
        const std::string kind = document.substr(document.find('/') + 1);
        const Ref<Enemy> original = Template(kind).Get<Enemy>();
        if (!original || original->enemyType == EnemyTypes::EnemyType::Other) continue;
        SCOPED_TRACE(kind);
        seen.push_back(original->enemyType);
        // An enemy that stops farther away than the 12 units at which it starts would have no
        // reason to come round the wall, so its stopping distance is cut to 5.
        const bool holdsItsPost = original->distance.stop > 12;
        StageOne(kind, holdsItsPost ? "with: {stop: 5}" : "", kWall);
        // The wall blocks the view, and the next test expects an unhurt swordsman to stay put
        // behind it. This hit is what rouses the enemy.
        stats->Damage(1);
        EXPECT_TRUE(WaitForHurt(20));

        const Vec3 head = enemy->GetInChildren<HeadShot>()->Get<Collider>()->GetBounds().Center();
        // Looks at the head from three units in front and a little above. The line tests the body
        // and head layers together, so a body collider that sticks out before the head would be
        // hit first.
        const auto hit = Physics::Linecast(head + enemy->transform().Forward() * 3.f + kUp, head,
                                           {Layer::NPCs, Layer::EnemyHead});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object().GetLayer(), Layer::EnemyHead) << "the body must not hide the head";
        stats->Damage(stats->Health());
        StepFrames(3);
        EXPECT_FALSE(enemy);
    }
    // Sorting brings equal kinds side by side. No duplicates and a count equal to Other's value
    // mean that each kind has one template, provided that Other comes last in an enum that counts
    // from zero.
    std::ranges::sort(seen);
    EXPECT_EQ(std::ranges::adjacent_find(seen), seen.end());
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(EnemyTypes::EnemyType::Other));
}

TEST_F(GroundEnemyTest, OnlyAHostileEnemyWithAClearViewSetsOff) {
    // Stages afresh for each case, so the enemy starts from z 12 again; getting below 11 within
    // two seconds counts as setting off.
    const auto setsOff = [&](std::string_view more, std::string_view scenery = {}) {
        StageOne("enemies/swordsman", more, scenery);
        return StepUntil([&] { return enemy->position().z < 11; }, 2);
    };
    EXPECT_TRUE(setsOff(""));
    EXPECT_FALSE(setsOff("", kWall));
    // A sight of 10 falls short of the 12 units to the player.
    EXPECT_FALSE(setsOff("with: {sight: 10}"));
    EXPECT_FALSE(setsOff("set: {Enemy: {behaviour: {attack: false}}}"));
}

TEST_F(GroundEnemyTest, ARoamerWandersOnlyWhereThereIsGround) {
    // Zero sight keeps the wolf from noticing the player. The other wolf, at x 90, is far off the
    // floor, which ends at 20.
    Stage("{template: enemies/wolf, position: [12, 0, 12], with: {sight: 0}}, {name: Lost, "
          "template: enemies/wolf, position: [90, 0, 0]}");
    const Ref<Enemy> lost = Find<Enemy>("Lost");
    // As the lost wolf is not to roam, this wait runs its full eight seconds, and the first wolf
    // does its wandering in them.
    EXPECT_FALSE(StepUntil([&] { return lost->state == Enemy::State::Roam; }, 8));
    EXPECT_THAT(Distance(enemy->position(), enemy->spawnPoint),
                testing::AllOf(testing::Gt(0.2f), testing::Lt(5.1f)));
}

TEST_F(GroundEnemyTest, AnAnnouncedBlowOrAnArrowInFlightCanBeDodged) {
    StageOne("enemies/swordsman");
    ASSERT_TRUE(StepUntil([&] { return enemy->isAttacking; }));
    // Steps back after the blow has begun but before it lands.
    Step(0.3);
    player->transform().Move({0, 0, -2});
    EXPECT_FALSE(WaitForHurt(0.7));
    EXPECT_TRUE(WaitForHurt()) << "it follows up";

    StageOne("enemies/archer");
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(FindFirst<ArrowProjectile>()); }));
    player->transform().Move({2, 0, 0});
    EXPECT_FALSE(WaitForHurt(1));
}

TEST_F(GroundEnemyTest, ABurstHasItsShotsAndOnlyArrowsCarryTheRemoteFactor) {
    // An extreme factor makes it plain whom it reaches: three bullets of damage 2 cost 6 to 12 in
    // all, while one arrow of damage 2 costs 20 or more.
    RemoteConfigManager::instance->enemyDamageFactor = 900;
    StageOne("enemies/rifleman", "with: {burst: 3, damage: 2, pause: [2]}");
    int shots = 0;
    // The first shot may take five seconds to come. After it, half a second is longer than the gap
    // within a burst but shorter than the pause of 2, so the count ends with the first burst.
    for (double patience = 5; WaitForHurt(patience); patience = 0.5) ++shots;
    EXPECT_EQ(shots, 3);
    EXPECT_THAT(kPlayerHealth - player->hitPoints, testing::AllOf(testing::Ge(6), testing::Le(12)));

    StageOne("enemies/archer", "with: {damage: 2}");
    ASSERT_TRUE(WaitForHurt());
    EXPECT_THAT(kPlayerHealth - player->hitPoints, testing::AnyOf(20, 30, 40));
}

TEST_F(GroundEnemyTest, AKillPaysTenCubesAndTheirPointsOnce) {
    Stage("{template: enemies/zombie, position: [0, 0, 4]}");
    const auto score = Object::Create("Late Overlay")->Add<PointSystemManager>();
    // With both at 1, a hit of 10 costs 17.5 health.
    PowerUp::bullet = PowerUp::bulletRIP = 1;
    stats->Damage(10);
    EXPECT_FLOAT_EQ(stats->maxHealth - stats->Health(), 17.5f);
    EXPECT_EQ(enemy->renderer()->color, Color::red);

    // The second blow strikes an enemy that is already dead and must not pay again; the balance is
    // read once more a second later to catch late cubes.
    stats->Damage(1000);
    stats->Damage(1000);
    EXPECT_TRUE(StepUntil([] { return BlockCurrency::Balance() == 10; }, 4));
    EXPECT_TRUE(std::ranges::any_of(FindAll<IconNavigation>(), [](const auto& icon) {
        return icon->template Get<Graphic>()->IsEnabled();
    }));
    Step(1);
    EXPECT_EQ(BlockCurrency::Balance(), 10);
    EXPECT_EQ(score->CollectingEnemyBlocks, 100);
}

TEST_F(GroundEnemyTest, BalanceAndDifficultyReachHealthAndDrops) {
    Content::Provide("templates/test/ammo",
                     "{name: Dropped, components: [{AmmoPickupC17: {ammoToAdd: 30}}]}");
    Content::Provide("templates/test/body",
                     "components: [{RemoveBody: {GunPickup: {template: test/ammo}}}]");
    // Half of 75 is 37.5, which counts as 38 before the difficulty of 1.3 multiplies it.
    // Ammunition of 30 raised by 33 percent is 39.9, of which 39 remain. The keys name LEVEL1, so
    // the scene is staged as Level1.
    BalanceCentral::instance->UseNewSettings(
        R"({"LEVEL1_AIHEALTHPOINTS": -50, "LEVEL1_AMMODROPS": 33})");
    DynamicDifficultyManager::instance->DifficultySelected(2);
    Stage("{template: enemies/wolf, position: [0, 0, 15], with: {health: 75, body: {template: "
          "test/body}}}",
          "", "Level1");
    EXPECT_FLOAT_EQ(stats->Health(), 38 * 1.3f);

    DynamicDifficultyManager::instance->IncrementDeath();
    EXPECT_FLOAT_EQ(stats->Health(), 38 * 1.3f) << "the death left the difficulty as it was";

    stats->Damage(100);
    EXPECT_EQ(Find<AmmoPickupC17>("Dropped")->ammoToAdd, 39);
}

TEST_F(GroundEnemyTest, PlayerDeathsRescaleWhatEnemiesHaveLeftOnlyWhenTheDifficultyChanges) {
    // The hard band starts at 1.3, and its third death lowers it to 1.2, where it stays.
    DynamicDifficultyManager::instance->DifficultySelected(2);
    Stage("{template: enemies/wolf, position: [0, 0, 15], with: {health: 100}}, "
          "{template: patrols/gunner, position: [20, 0, 15], with: {health: 100, damage: 10}}");
    const Ref<CharacterDamage> guard = FindFirst<CharacterDamage>();
    const Ref<NPCAttack> gun = FindFirst<NPCAttack>();
    // Both start with 100 * 1.3 = 130, so this leaves them 100. At difficulty 1.2 they should have
    // 100 / 1.3 * 1.2, about 92.3, and the gun's damage falls from 13 to 12.
    stats->Damage(30);
    guard->ApplyDamage(30);

    const struct {
        int deaths;
        float difficulty;
    } rows[] = {{1, 1.3f}, {2, 1.3f}, {3, 1.2f}, {4, 1.2f}, {7, 1.2f}};
    int died = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.deaths);
        // The rows give totals, so the count carries over: the last row adds three deaths to the
        // four before. Messages that come while the difficulty stands still must not scale
        // anything again.
        for (; died < row.deaths; ++died) {
            DynamicDifficultyManager::instance->IncrementDeath();
            guard->object().Send("RecalculateDifficulty"); // no manager holds the older kind
        }
        ASSERT_FLOAT_EQ(DynamicDifficultyManager::instance->GetDifficulty(), row.difficulty);
        EXPECT_NEAR(stats->Health(), 100 / 1.3f * row.difficulty, 1e-3);
        EXPECT_NEAR(guard->hitPoints, 100 / 1.3f * row.difficulty, 1e-3);
        EXPECT_NEAR(gun->damage, 10 * row.difficulty, 1e-4);
    }
}

TEST_F(GroundEnemyTest, PraiseShowsForHeadShotsAndForTwoKillsInOneFrame) {
    Stage("{template: enemies/dog, position: [9, 0, 9]}, {template: enemies/dog, position: [-9, 0, "
          "9]}");
    const Ref<Object> headshot = Find("Headshot Canvas");
    const Ref<Object> streak = Find("Kill Streak");
    enemy->GetInChildren<HeadShot>()->Hit();
    EXPECT_TRUE(headshot->IsActive());
    // No frame passes between the two kills, so they count as one streak.
    for (const Ref<Enemy>& dog : FindAll<Enemy>()) dog->Get<Stats>()->Damage(300);
    EXPECT_TRUE(StepUntil([] { return Time::Scale() < 1; }, 0.2)) << "bullet time";

    ASSERT_TRUE(StepUntil([&] { return streak->IsActive(); }, 8));
    EXPECT_EQ(streak->Get<Text>()->text, "double kill!");
    EXPECT_FALSE(headshot->IsActive());
    // Gives the sign time to go out, so that the wait below would notice a second showing.
    Step(2);
    EXPECT_FALSE(StepUntil([&] { return streak->IsActive(); }, 6)) << "each count is praised once";
}

} // namespace

} // namespace cubeburst
