/*
 * Checks how many particles live over time, when an effect counts as over, and that effects draw
 * no numbers from the game's random stream.
 */
#include "engine/render/particle_system.h"

#include "support/scene_test.h"

namespace cubeburst {
namespace {

using ParticleSystemTest = SceneTest;

TEST_F(ParticleSystemTest, ALoopKeepsItsRateUntilStoppedAndFreezesInAPause) {
    Load("[{name: Fire, components: [ParticleSystem: {loop: true, rate: 20, lifetime: 2}]}]");
    const Ref<ParticleSystem> fire = Find<ParticleSystem>("Fire");
    Step(3);
    // After the first two seconds as many die as are born: 20 a second * 2 seconds = 40.
    EXPECT_NEAR(fire->ParticleCount(), 40, 1);
    fire->Stop();
    Time::SetScale(0);
    Step(3);
    EXPECT_NEAR(fire->ParticleCount(), 40, 1);
    Time::SetScale(1);
    // Just longer than one lifetime, so the last particle born before the stop has died too.
    Step(2.1);
    EXPECT_FALSE(fire->IsPlaying());
}

TEST_F(ParticleSystemTest, AnEffectRemovesItselfAfterItsLastChildAndLeavesTheGamesDiceAlone) {
    Load(R"(
- name: Blast
  components: [ParticleSystem: {playOnEnable: false, burst: 5, lifetime: 0.2, destroyWhenDone: true}]
  children: [{name: Smoke, components: [ParticleSystem: {playOnEnable: false, burst: 3, lifetime: 1}]}]
)");
    RandomStream untouched = Random();
    const Ref<ParticleSystem> blast = Find<ParticleSystem>("Blast");
    Step(0.5);
    blast->Play();
    Step(0.5);
    // Its own particles died after 0.2 seconds, but the child's live for 1, so the parent must
    // wait for them.
    ASSERT_TRUE(blast);
    EXPECT_EQ(Find<ParticleSystem>("Smoke")->ParticleCount(), 3);
    Step(0.6);
    EXPECT_FALSE(blast);
    EXPECT_EQ(Random().Next(), untouched.Next());
}

} // namespace
} // namespace cubeburst
