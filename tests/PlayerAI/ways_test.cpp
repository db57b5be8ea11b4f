#include <fstream>

#include "PlayerAI/ai_player.h"
#include "PlayerAI/ai_player_persistent.h"
#include "engine/scene/engine.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "levels/furniture/doors.h"
#include "levels/horde/horde_mode.h"
#include "player/props/breakable_object.h"
#include "player/weapons/weapon_ids.h"
#include "support/level_test.h"
#include "support/loopback_server.h"

namespace cubeburst {
namespace {

/// Small arenas in which the bot has to find its way to an enemy that it cannot simply walk up to.
class BotWay : public LevelTest {
protected:
    Ref<AIPlayer> Wake(std::string_view objects) {
        options.tester = true;
        Preferences::SetInt(Pref::WeaponSlot(0), static_cast<int>(WeaponID::MedievalCannonAuto));
        PlayArena(fmt::format("- {{name: Mesh, components: [NavMeshSurface]}}\n{}", objects));
        Player().invencibilityActive = true;
        return FindFirst<AIPlayer>();
    }

    static std::size_t Kills(const AIPlayer& bot) {
        return std::ranges::count(bot.allPositions, AIPlayer::kEnemyKilled, &Vec4::w);
    }
};

/// A wall across the arena with a passage in its middle, and a dog beyond it that keeps still, so
/// far to the side that the way towards it ends at the wall, clear of the passage's trigger.
constexpr std::string_view kWalledOff = R"(
- {{name: West Wall, layer: World, position: [-51.05, 2, 10], components: [{{BoxCollider: {{size: [97.9, 4, 1]}}}}]}}
- {{name: East Wall, layer: World, position: [51.05, 2, 10], components: [{{BoxCollider: {{size: [97.9, 4, 1]}}}}]}}
- {{template: {}, position: [0, 0, 10]}}
- template: enemies/base/group
  children: [{{template: enemies/dog, position: [15, 0, 20], with: {{sight: 4}}}}]
)";

struct Shut {
    const char* name;
    const char* passage;
};

void PrintTo(const Shut& shut, std::ostream* out) {
    *out << shut.name;
}

class BotBeforeAPassage : public BotWay, public testing::WithParamInterface<Shut> {};

TEST_P(BotBeforeAPassage, WalksIntoItsTriggerOnceItIsUnlockedAndGoesThrough) {
    // A door of an area without enemies is unlocked from the start; a gate's lock is broken here as
    // a shot from afar would break it.
    const Ref<AIPlayer> bot = Wake(fmt::format(kWalledOff, GetParam().passage));
    const Ref<Passage> passage = FindFirst<Passage>();
    ASSERT_TRUE(passage);
    if (const Ref<openGate> gate = FindFirst<openGate>()) gate->trigger1->ApplyDamage(1000);
    Step(1);
    ASSERT_TRUE(passage->unlocked);
    EXPECT_FALSE(passage->IsOpen());

    ASSERT_TRUE(StepUntil([&] { return passage->IsOpen(); }, 60)) << testing::PrintToString(Feet());
    EXPECT_TRUE(StepUntil([&] { return Kills(*bot) == 1; }, 60)) << "and it goes after the dog";
}

INSTANTIATE_TEST_SUITE_P(Of, BotBeforeAPassage,
                         testing::Values(Shut{"Door", "props/door, with: {area: 3}"},
                                         Shut{"Gate", "props/gate"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(BotWay, ShootsFromWhereItSeesAnEnemyThatItCannotReach) {
    // The dog stands on a pillar beyond a low wall. The way to the pillar's foot goes round the
    // wall's end, far off, and in all that time the dog would stay in sight and in range.
    const Ref<AIPlayer> bot = Wake(R"(
- {name: Low Wall, layer: World, position: [-35, 0.6, 10], components: [{BoxCollider: {size: [130, 1.2, 1]}}]}
- {name: Pillar, layer: World, position: [0, 2, 20], components: [{BoxCollider: {size: [2, 4, 2]}}]}
- template: enemies/base/group
  children: [{template: enemies/dog, position: [0, 4, 20], with: {sight: 4}}]
)");
    const Vec3 start = Feet();
    float farthest = 0;
    EXPECT_TRUE(StepUntil(
        [&] {
            farthest = std::max(farthest, Distance(Feet(), start));
            return Kills(*bot) == 1;
        },
        20));
    EXPECT_LT(farthest, 3) << "it stands where it has the shot";
}

TEST_F(BotWay, GoesAnotherWayWhenAReloadChangedNothing) {
    // The dog is penned in, out of sight and out of reach: the way towards it ends at the pen,
    // whose walls are too thick to hop.
    const Ref<AIPlayer> bot = Wake(R"(
- {name: South Wall, layer: World, position: [0, 2, 11.5], components: [{BoxCollider: {size: [10, 4, 3]}}]}
- {name: North Wall, layer: World, position: [0, 2, 18.5], components: [{BoxCollider: {size: [10, 4, 3]}}]}
- {name: West Wall, layer: World, position: [-3.5, 2, 15], components: [{BoxCollider: {size: [3, 4, 4]}}]}
- {name: East Wall, layer: World, position: [3.5, 2, 15], components: [{BoxCollider: {size: [3, 4, 4]}}]}
- template: enemies/base/group
  children: [{template: enemies/dog, position: [0, 0, 15], with: {sight: 4}}]
)");
    ASSERT_TRUE(AIPlayerPersistent::Instance);
    ASSERT_TRUE(StepUntil(
        [] {
            return Distance(Feet(), {0, 0, 15}) < 6.5f;
        },
        30))
        << testing::PrintToString(Feet());
    // As though it had been reloaded for standing here already
    const Vec3 stuck = Feet();
    AIPlayerPersistent::Instance->run.stuckAt = Player().transform().Position();

    float farthest = 0;
    for (int second = 0; second < 150; ++second) {
        Step(1);
        farthest = std::max(farthest, Distance(Feet(), stuck));
    }
    ASSERT_TRUE(bot) << "a reload would change nothing";
    EXPECT_GT(farthest, 8) << "it goes elsewhere rather than stand there";
    EXPECT_EQ(AIPlayerPersistent::Instance->run.reloads, 0);
}

TEST_F(BotWay, EndsAHordeRunOnceTheLastWaveIsOverAndReportsItCleared) {
    LoopbackServer server;
    options.engine.settingsFile = dataFolder.path / "servers.yaml";
    std::ofstream(options.engine.settingsFile) << fmt::format("logServerUrl: {}\n", server.Url());
    options.tester = true;
    Play(std::string(SceneName::kHorde));
    Player().invencibilityActive = true;
    // Straight to the last wave, and a short one
    const Ref<ABTest_HordeModeManager> horde = FindFirst<ABTest_HordeModeManager>();
    horde->currentWave = ABTest_HordeModeManager::kWaves - 1;
    horde->wavesNumberOfTotalEnemies.back() = 2;

    ASSERT_TRUE(StepUntil([] { return Engine::Current().IsQuitRequested(); }, 120))
        << "the run ends once the horde is beaten";
    EXPECT_TRUE(horde->uiResultScreen->IsActive());
    ASSERT_TRUE(FinishRequests());
    const auto requests = server.Requests();
    const auto page = std::ranges::find(requests, "/Quorvane/PlayerAI/InitLog.php",
                                        &LoopbackServer::Request::path);
    ASSERT_NE(page, requests.end());
    EXPECT_THAT(page->fields.at("action"),
                testing::ContainsRegex("<p>HordeLevel: cleared in [0-9]+:[0-9]{2}, "));
}

} // namespace
} // namespace cubeburst
