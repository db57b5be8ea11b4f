#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "frame/ui/hud/damage_indicators.h"
#include "support/level_test.h"

namespace cubeburst {
namespace {

using Cosmetics = SceneTest;
using DamageIndicators = LevelTest;

TEST_F(Cosmetics, MotionsFollowTheGameClock) {
    Load(R"(
- {name: Pulse, scale: [-1, 1, 1], components: [{PingPongScaler: {bIs2DObject: true}}]}
- {name: Turner, components: [Rotate]}
- {name: Wheel, yaw: 90, components: [{RotateLevels: {rotationSpeed: [0, 0, 90]}}]}
- {name: Ray, components: [MeshRenderer, {GodRayController: {isActive: true, renderer: [.]}}]}
)");
    ASSERT_TRUE(StepUntil([] { return Time::Now() >= 1; }));
    EXPECT_THAT(Find("Pulse")->transform().LocalScale(), IsNear(Vec3(-2, 2, 1), 0.03f));
    EXPECT_NEAR(Find("Turner")->transform().EulerAngles().y, 100, 4);
    EXPECT_THAT(Find("Wheel")->transform().Forward(), IsNear(kRight, 0.01f));
    EXPECT_NEAR(Find("Wheel")->transform().Up().y, 0, 0.06f);
    EXPECT_THAT(Find<MeshRenderer>("Ray")->color.a, testing::FloatNear(0.275f, 0.075f));
}

TEST_F(Cosmetics, TimedThingsKeepTheirBeat) {
    Load(R"(
- {name: Lamp, components: [Light, LightFlicker]}
- {name: Notice, components: [{timedDeactivate: {time: 1}}]}
- {name: Story, components: [{Text: {text: "9° up"}}, {UITextTypeWriter: {timeToType: 0.5}}]}
)");
    Step(0.7);
    EXPECT_FALSE(Find<Light>("Lamp")->IsEnabled());
    EXPECT_TRUE(Find("Notice")->IsActive());
    EXPECT_EQ(Find<Text>("Story")->text, "9°");
    Step(0.5);
    EXPECT_TRUE(Find<Light>("Lamp")->IsEnabled());
    EXPECT_FALSE(Find("Notice")->IsActive());
    Step(1);
    EXPECT_EQ(Find<Text>("Story")->text, "9° up");
}

TEST_F(DamageIndicators, EachAttackerHasOneArrowThatPointsAtItAndIsReplacedWhenGone) {
    PlayArena("- {name: Right, position: [5, 1, 0]}\n- {name: Ahead, position: [0, 1, 5]}\n");
    const auto hitFrom = [](const char* attacker) {
        DamageIndicatorSystem::createIndicator(Find(attacker)->transform());
    };
    const auto roll = [](const Ref<DamageIndicator>& arrow) {
        return arrow->transform().LocalEulerAngles().z;
    };
    for (const char* attacker : {"Right", "Ahead", "Right"}) hitFrom(attacker);
    const auto arrows = FindAll<DamageIndicator>();
    ASSERT_EQ(arrows.size(), 2);
    EXPECT_NEAR(roll(arrows[0]), 90, 1);
    EXPECT_NEAR(roll(arrows[1]), 180, 1);
    Look(kRight);
    Step(0.6);
    EXPECT_NEAR(roll(arrows[0]), 180, 1);
    EXPECT_EQ(arrows[1]->Get<CanvasGroup>()->alpha, 1);
    hitFrom("Right");
    Step(0.75);
    EXPECT_EQ(arrows[1]->Get<CanvasGroup>()->alpha, 0);

    while (arrows[0]) {
        hitFrom("Right");
        Step(0.3);
    }
    hitFrom("Right");
    EXPECT_EQ(FindAll<DamageIndicator>().size(), 1);
}

} // namespace
} // namespace cubeburst
