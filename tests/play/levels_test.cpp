/*
 * Loads the shipped levels by number, checking first that each is laid out soundly and then, from
 * the first unscripted level on, that it can be cleared within its time limit. The expected enemy
 * counts and limits come from the level entries, so a level and its entry have to change together.
 */
#include "engine/physics/physics.h"
#include "levels/results/enemy_counter.h"
#include "player/props/pickup.h"
#include "player/revive.h"
#include "support/campaign.h"

namespace cubeburst {
namespace {

class EveryLevel : public MarksmanTest, public testing::WithParamInterface<int> {
protected:
    // The ray starts 0.6 above the feet and is 2.6 long, so ground may lie up to 2 units below
    // them. The capsule spans heights 0.6 to 1.4, which lets low steps pass but catches walls.
    static void ExpectStanding(const std::string& name, Vec3 feet) {
        const LayerMask solid{Layer::Default, Layer::World, Layer::MovingPlatform};
        const std::string where = name + " at " + testing::PrintToString(feet);
        EXPECT_TRUE(Physics::Raycast(feet + kUp * 0.6f, -kUp, 2.6f, solid, Triggers::Ignore))
            << where << " has no ground";
        EXPECT_FALSE(Physics::CheckCapsule(feet + kUp * 0.8f, feet + kUp * 1.2f, 0.2f, solid,
                                           Triggers::Ignore))
            << where << " is in a wall";
    }
};

TEST_P(EveryLevel, HasWhatItAnnouncesOnSolidGroundAboveAnAbyss) {
    Launch(SceneName::OfLevel(GetParam()));
    ExpectStanding("the player", Feet());
    for (const Ref<Object>& enemy : Enemies())
        ExpectStanding(enemy->name, enemy->transform().Position());
    for (const Ref<Pickup>& pickup : FindAll<Pickup>())
        ExpectStanding(pickup->object().name, pickup->transform().Position());
    // Gives the counter time to settle and early deaths time to show.
    Step(1.5);
    EXPECT_EQ(FindFirst<EnemyCounter>()->enemiesInLevel, LevelEntry(GetParam()).enemies);
    EXPECT_EQ(FindFirst<EnemyCounter>()->enemyCount, LevelEntry(GetParam()).enemies)
        << "somebody died at once";
    EXPECT_EQ(Player().hitPoints, 100) << "the start is under fire";

    // This spot has to lie off the map in the levels tested, so that the fall brings up the revive
    // offer.
    StandAt({-20, 0, -20});
    EXPECT_TRUE(StepUntil([] { return static_cast<bool>(FindFirst<UISaveMe>()); }));
}

INSTANTIATE_TEST_SUITE_P(Number, EveryLevel, testing::ValuesIn(ShippedLevels(1)),
                         testing::PrintToStringParamName());

using UnscriptedLevel = EveryLevel;

TEST_P(UnscriptedLevel, IsClearedInTimeWithTheWeaponsWonBeforeIt) {
    EquipRewardsBefore(GetParam());
    Play(SceneName::OfLevel(GetParam()));
    ASSERT_TRUE(ClearLevel());
    const auto& level = LevelEntry(GetParam());
    RecordProperty("seconds", RoundToInt(Time::SinceSceneLoad()));
    // Deaths are recorded for the report but do not fail the test by themselves.
    RecordProperty("deaths", deaths);
    EXPECT_LT(Time::SinceSceneLoad(), 60 * level.minutes + level.seconds);
}

INSTANTIATE_TEST_SUITE_P(Number, UnscriptedLevel,
                         testing::ValuesIn(ShippedLevels(kFirstUnscriptedLevel)),
                         testing::PrintToStringParamName());

} // namespace
} // namespace cubeburst
