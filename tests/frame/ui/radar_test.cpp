/*
 * Checks where the radar draws its blips, when arrows stand in for dots, and what is left after a
 * change of level. Most tests enter a scene with the same two groups of enemies and compare blips
 * found by name, measured from the radar's centre. The last one loads the overlay `Radar` alone
 * and checks its conversion from world to screen.
 */
#include "frame/ui/hud/radar.h"

#include "engine/scene/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/placement.h"
#include "support/level_test.h"

namespace cubeburst {
namespace {

class RadarTest : public LevelTest {
protected:
    void Enter(const std::string& scene) {
        PlayArena(R"(
            - name: Enemies
              components: [EnemyManager]
              children:
                - {name: East, position: [20, 0, 0]}
                - {name: Far, position: [0, 0, 90]}
                - {name: Asleep, active: false}
            - name: NPCVehicles
              components: [NewEnemyManager]
              children: [{name: Tank, position: [0, -9, 10]}, {name: Drone, position: [5, 9, 0]}]
            )",
                  Controls::Keys, scene);
        Find("HUD")->SetActive(true); // as the tutorial's own screens have it
        Step(1.6);
    }

    // Blips are found by the enemy's name, so names in the arena must differ.
    static Ref<Object> Blip(const std::string& name) { return Find("NavMesh_" + name); }
    /// On the screen, in the radar's metres from its centre.
    static Vec2 Shown(const std::string& name) {
        // Dividing by the length of the radar's right vector turns a screen distance into the
        // radar's own units, so the expected numbers don't depend on the screen's size.
        const Placement radar = Placement::Of(*Find("Blips"));
        return (Placement::Of(*Blip(name)).Center() - radar.Center()) / Length(radar.right);
    }
    static Ref<Image> Arrow(const std::string& name) { return Blip(name)->Child(0)->Get<Image>(); }
};

TEST_F(RadarTest, BlipsLieWhereTheEnemiesAreAsThePlayerTurnsAndMoves) {
    Enter("Level3");
    // Five enemies are placed, but the inactive one gets no blip.
    EXPECT_EQ(FindAll<NavBlipReference>().size(), 4);
    EXPECT_THAT(Shown("East"), IsNear(Vec2(20, 0), 0.1));
    // The enemy is 90 m ahead, yet its blip is held at 39, the edge of the dial.
    EXPECT_THAT(Shown("Far"), IsNear(Vec2(0, 39), 0.1));

    // From x = 10 and facing right, the enemy at x = 20 is 10 m straight ahead, so its blip moves
    // from the side to the top.
    StandAt({10, 0, 0}, kRight);
    EXPECT_THAT(Shown("East"), IsNear(Vec2(0, 10), 0.1));
    // The blip moves around the dial but must itself stay upright.
    EXPECT_NEAR(Placement::Of(*Blip("East")).right.y, 0, 0.001);

    // Without the edge mode a blip out of range is hidden instead of held at the edge.
    Blip("Far")->Get<NavBlipReference>()->m_EdgeMode = false;
    Find("Enemies/East")->Destroy();
    StepFrames(2);
    EXPECT_FALSE(Blip("Far")->IsActive());
    EXPECT_FALSE(Blip("East")->IsActive());
}

// East is level with the player and keeps its dot; Drone is 9 m above and Tank 9 m below, so they
// get arrows.
TEST_F(RadarTest, ArrowsReplaceTheDotsOfWhatIsAboveOrBelow) {
    Enter("Tutorial");
    EXPECT_FALSE(Arrow("East")->IsRunning());
    EXPECT_TRUE(Arrow("Drone")->IsRunning());
    EXPECT_FALSE(Blip("Drone")->Get<Image>()->IsEnabled());
    EXPECT_TRUE(Arrow("Drone")->sprite == Asset<Texture>::Load("textures/radar/up"));
    EXPECT_TRUE(Arrow("Tank")->sprite == Asset<Texture>::Load("textures/radar/down"));
    EXPECT_NE(Arrow("Tank")->color, Arrow("Drone")->color);
}

TEST_F(RadarTest, NothingOfItStaysInALevelWithoutANumber) {
    Enter("Level3");
    Load("- {template: level_base}\n- {components: [EnemyManager], children: [{name: Wolf}]}",
         "LevelExt 1");
    Step(1.2);
    // Inactive objects are searched too, so the blips must be gone and not merely hidden.
    EXPECT_FALSE(FindFirst<NavBlipReference>(Search::IncludeInactive));
    EXPECT_FALSE(Find("Dial")->IsActive());
}

TEST_F(RadarTest, TheOverlayRadarMapsTheGroundAroundItsCentre) {
    Load("- {components: [{Radar: {PositionAlignment: MiddleTop, Scale: 2, PositionOffset: [5, "
         "0]}}]}");
    StepFrames();
    // Both coordinates are expected in terms of the width: at 1280 pixels the point lands at (650,
    // 470).
    const auto width = static_cast<float>(ScreenSize().x);
    EXPECT_THAT(FindFirst<Radar>()->ConvertToNavPosition({10, 0, 20}),
                IsNear(Vec2(width / 2 + 10, width * 3 / 8 - 10), 0.01));
}

} // namespace
} // namespace cubeburst
