/*
 * Loads small scenes from YAML, advances them by simulated seconds or by frames, and compares the
 * places of bodies and the hooks they received with expected values. TouchLog sits on the objects
 * under test and turns hooks into a list of words, while its two callbacks let a test push bodies
 * or change the scene from inside a step. Casts are checked against scenes of the same kind,
 * without a step between a change and the cast that must see it. The expected numbers rest on a
 * physics step of 0.02 seconds and a frame of a sixtieth.
 */
#include "engine/physics/physics.h"

#include "engine/physics/character_controller.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes down the hooks that it gets, and counts the stays.
class TouchLog : public Component {
    DECLARE_COMPONENT(TouchLog, Component);

public:
    // A verb and the other object's name, in the order in which the hooks came: enter and leave
    // for triggers, hit and part for solid contacts.
    std::vector<std::string> entries;
    int stays = 0;
    Vec3 normal;
    // The defaults do nothing, so the hooks can call both callbacks unchecked; calling an empty
    // std::function would throw.
    std::function<void(Collider&)> onBegin = [](Collider&) {};
    std::function<void()> onStep = [] {};

private:
    void OnPhysicsStep() override { onStep(); }
    void OnTriggerBegin(Collider& other) override { Begin("enter", other); }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerEnd(Collider& other) override {
        entries.push_back("leave " + other.object().name);
    }
    void OnContactBegin(const Contact& contact) override {
        // Stored before Begin runs, so a callback can already read it. A contact without points
        // would throw here.
        normal = contact.points.at(0).normal;
        Begin("hit", contact.other);
    }
    void OnContactEnd(const Contact& contact) override {
        entries.push_back("part " + contact.other.object().name);
    }
    void Begin(const std::string& verb, Collider& other) {
        // The name is read before the callback runs, because the callback may destroy the other
        // object.
        entries.push_back(verb + " " + other.object().name);
        onBegin(other);
    }
};

COMPONENT(TouchLog) {}

// The top face lies at y = 0: the centre at -0.5 plus half the height of 1. The closing line break
// lets more list items be appended.
const std::string kFloor =
    "- {name: Floor, position: [0, -0.5, 0], components: [BoxCollider: {size: [200, 1, 200]}]}\n";

class PhysicsTest : public SceneTest {
protected:
    static Vec3 PlaceOf(std::string_view name) { return Find(name)->transform().Position(); }
    static std::string NameHit(const std::optional<CastHit>& hit) {
        // A miss becomes a word, so a failed comparison prints a name and never dereferences an
        // empty hit.
        return hit ? hit->object().name : "nothing";
    }

    /// Single blocks along x, three wide, with a wall of them along the side at z = 1.
    static void LayBlocks(int length) {
        // Each x gives four unit boxes: two side by side with their tops at y = 0, from z = -1 to
        // 1, and two stacked into a wall two high whose face is at z = 1. A length of 120 runs
        // from x = -2 to 119, which makes 122 columns and 488 boxes in one collider.
        std::vector<Bounds> blocks;
        for (int x = -2; x < length; ++x) {
            for (const Vec3& corner :
                 {Vec3(x, -1, -1), Vec3(x, -1, 0), Vec3(x, 0, 1), Vec3(x, 1, 1)})
                blocks.push_back({corner, corner + 1.f});
        }
        Object::Create("Blocks")->Add<BoxSetCollider>()->SetBoxes(blocks);
    }
};

TEST_F(PhysicsTest, BodiesCrossAHundredMetresOfBlocksWithoutHoppingOrSnagging) {
    for (const char* shape :
         {"CapsuleCollider: {friction: 0}", "BoxCollider: {friction: 0, size: [1, 2, 1]}"}) {
        for (const float lean : {0.f, 20.f}) {
            SCOPED_TRACE(fmt::format("{}, pressed to the wall with {}", shape, lean));
            Load(fmt::format("- {{name: Runner, position: [0, 1, 0], components: [{}, Rigidbody: "
                             "{{freezeRotation: true}}, TouchLog]}}",
                             shape));
            LayBlocks(120);
            const Ref<Rigidbody> body = Find<Rigidbody>("Runner");
            float worstHeight = 0;
            // A force lasts for a single step, so it is applied again in each one. The height is
            // sampled here as well, so that a hop as short as one step still counts.
            Find<TouchLog>("Runner")->onStep = [&] {
                body->AddForce({0, -15, lean});
                worstHeight = std::max(worstHeight, std::abs(body->transform().Position().y - 1));
            };
            Step(0.5);
            body->SetVelocity({9, 0, 0});
            // At 9 metres a second this takes 100 metres. A single "hit Blocks" with no "part"
            // then means that contact was held over every seam on the way.
            Step(100 / 9.0);

            EXPECT_NEAR(PlaceOf("Runner").x, 100, 1);
            EXPECT_LT(worstHeight, 0.015f);
            EXPECT_THAT(Find<TouchLog>("Runner")->entries, ElementsAre("hit Blocks"));
        }
    }
}

TEST_F(PhysicsTest, AFastSmallBodyHitsAThinWall) {
    for (const char* shape : {"SphereCollider: {radius: 0.04}", "BoxCollider: {size: 0.1}",
                              "BoxCollider: {size: [0.05, 0.05, 0.8]}"}) {
        // Even at 13 the shot moves 0.26 per step, more than the wall's thickness of 0.1 and the
        // small sphere's width of 0.08 together, and at 400 it moves 8. Testing for overlap at the
        // end of each step could therefore miss the wall.
        for (const float speed : {13.f, 70.f, 400.f}) {
            SCOPED_TRACE(fmt::format("{} at {}", shape, speed));
            Load(fmt::format(R"(
- {{name: Wall, position: [0, 0, 10], components: [BoxCollider: {{size: [90, 90, 0.1]}}]}}
- {{name: Shot, components: [{}, Rigidbody: {{useGravity: false, velocity: [0, 0, {}]}}, TouchLog]}})",
                             shape, speed));
            Step(1);

            const Ref<TouchLog> log = Find<TouchLog>("Shot");
            EXPECT_LT(PlaceOf("Shot").z, 10);
            EXPECT_THAT(log->entries, testing::Contains("hit Wall"));
            // The normal points from the wall back towards the body that logs the contact.
            EXPECT_THAT(log->normal, IsNear(-kForward, 0.01f));
        }
    }
}

TEST_F(PhysicsTest, TriggersBeginStayAndEndExactly) {
    for (const char* visitor : {"SphereCollider, Rigidbody: {useGravity: false}",
                                "SphereCollider, Rigidbody: {isKinematic: true}",
                                "SphereCollider: {isTrigger: true}, Rigidbody: {isKinematic: true}",
                                "CharacterController: {height: 1}"}) {
        SCOPED_TRACE(visitor);
        Load(fmt::format(R"(
- {{name: Zone, components: [BoxCollider: {{isTrigger: true, size: 2}}, TouchLog]}}
- {{name: Rock, components: [BoxCollider: {{size: 0.1}}]}}
- {{name: Visitor, position: [1.45, 0, 1.45], components: [{}, TouchLog]}})",
                         visitor));
        Transform& place = Find("Visitor")->transform();
        const Ref<TouchLog> zone = Find<TouchLog>("Zone");
        // The sphere of radius 0.5 is 0.45 away from the zone's edge along both x and z, so about
        // 0.64 from it, yet its bounding box reaches in to 0.95. The rock lies inside the zone
        // throughout and must not be reported, as neither it nor the zone has a Rigidbody.
        Step(0.1);
        EXPECT_THAT(zone->entries, IsEmpty()) << "only the bounding boxes overlap";

        // The zone ends at x = 1 and the visitor's radius is 0.5, so 1.49 overlaps by a hundredth
        // and 1.51 misses by as much.
        place.SetPosition({1.49f, 0, 0});
        Step(1);
        place.SetPosition({1.51f, 0, 0});
        Step(0.1);
        EXPECT_THAT(zone->entries, ElementsAre("enter Visitor", "leave Visitor"));
        // One second is 50 steps: the first reports the enter and the other 49 a stay. The step
        // that reports the leave adds no stay.
        EXPECT_EQ(zone->stays, 49);
        EXPECT_THAT(Find<TouchLog>("Visitor")->entries, ElementsAre("enter Zone", "leave Zone"));
    }
}

TEST_F(PhysicsTest, HooksMaySwitchOffAndDestroyWhatIsBeingReported) {
    Load(R"(
- {name: Coin, components: [BoxCollider: {isTrigger: true, size: 4}, TouchLog]}
- {name: First, position: [1, 0, 0], components: [SphereCollider, Rigidbody: {isKinematic: true}, TouchLog]}
- {name: Second, position: [-1, 0, 0], components: [SphereCollider, Rigidbody: {useGravity: false}, TouchLog]})");
    const Ref<TouchLog> coin = Find<TouchLog>("Coin");
    // Both visitors are inside the coin from the start, so both pairs are due in the same step.
    // Once the first hook has switched the coin off, the second pair must be dropped, and the coin
    // gets no leave either.
    coin->onBegin = [&](Collider& other) {
        coin->object().SetActive(false);
        other.object().Destroy();
    };
    Step(0.2);

    EXPECT_THAT(coin->entries, ElementsAre("enter First"));
    EXPECT_THAT(Find<TouchLog>("Second")->entries, IsEmpty());
}

TEST_F(PhysicsTest, CastsFindTheNearestColliderThatTheyAreAskedAbout) {
    Load(R"(
- {name: Around, components: [SphereCollider: {radius: 2}]}
- {name: Hidden, layer: IgnoreCasts, position: [0, 0, 3], components: [BoxCollider]}
- {name: Mist, position: [0, 0, 5], components: [BoxCollider: {isTrigger: true}]}
- {name: Enemy, layer: NPCs, position: [0, 0, 8], components: [CapsuleCollider]}
- {name: Wall, layer: World, position: [0, 0, 12], scale: [50, 50, 2], components: [BoxCollider]})");
    const LayerMask world{Layer::World};
    // The distance is how far the shape travels, while z is where it touches. The wall's face is
    // at 12 - 1 = 11, so a sphere of radius 1 travels 10, and the capsule, whose front starts at 1
    // + 0.5, travels 9.5. The box takes half extents: a z of 2 leaves 9. All casts start inside
    // the sphere Around, which must not be hit from within. The ray of length 7 still reports 4.5,
    // so a direction's length does not scale the distance.
    const struct {
        std::optional<CastHit> hit;
        const char* name;
        float distance;
        float z;
    } cases[] = {
        {Physics::Raycast({}, kForward * 7.f), "Mist", 4.5f, 4.5f},
        {Physics::Raycast({}, kForward, 50, LayerMask::All()), "Hidden", 2.5f, 2.5f},
        {Physics::Raycast({}, kForward, 50, Physics::kCastLayers, Triggers::Ignore), "Enemy", 7.5f,
         7.5f},
        {Physics::Linecast({}, {0, 0, 20}, world), "Wall", 11, 11},
        {Physics::SphereCast({}, 1, kForward, kInfinity, world), "Wall", 10, 11},
        {Physics::CapsuleCast({}, kForward, 0.5f, kForward, 50, world), "Wall", 9.5f, 11},
        {Physics::BoxCast({}, {1, 1, 2}, kForward, 50, world), "Wall", 9, 11},
    };
    for (const auto& [hit, name, distance, z] : cases) {
        // Must be an ASSERT: it leaves the test on a miss, before the lines below dereference the
        // hit.
        ASSERT_EQ(NameHit(hit), name);
        EXPECT_NEAR(hit->distance, distance, 0.005f);
        EXPECT_NEAR(hit->point.z, z, 0.005f);
        EXPECT_THAT(hit->normal, IsNear(-kForward, 0.01f));
    }
    // The ray stops 0.1 short of the mist's face at 4.5, and a direction of zero length hits
    // nothing.
    EXPECT_FALSE(Physics::Raycast({}, kForward, 4.4f));
    EXPECT_FALSE(Physics::Raycast({}, {}));
    // The sphere spans z from 5.4 to 7.6, which just reaches the mist's back at 5.5 and the
    // enemy's front at 7.5. Triggers are included by default.
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 6.5f}, 1.1f),
                ElementsAre(Find<Collider>("Mist"), Find<Collider>("Enemy")));
    // With the radius, the far end reaches 11.1 in the first check and 10.9 in the second, either
    // side of the wall's face at 11. The offset of 5 along x keeps clear of the enemy.
    EXPECT_TRUE(Physics::CheckCapsule({5, 0, 9}, {5, 0, 10.6f}, 0.5f));
    EXPECT_FALSE(Physics::CheckCapsule({5, 0, 9}, {5, 0, 10.4f}, 0.5f));
}

TEST_F(PhysicsTest, CastsSeeEveryChangeAtOnce) {
    Load("- {name: Root, children: [{name: Box, position: [0, 0, 5], components: [BoxCollider]}]}");
    // No step runs between a change and its cast, so a collider that waited for the next step
    // would give the old distance. A miss reads as -1.
    const auto distance = [] {
        return Physics::Raycast({}, kForward).value_or(CastHit{.distance = -1}).distance;
    };
    EXPECT_FLOAT_EQ(distance(), 4.5f);
    Find("Root")->transform().Move(kForward);
    EXPECT_FLOAT_EQ(distance(), 5.5f);
    Find("Box")->transform().SetLocalScale(Vec3(2));
    EXPECT_FLOAT_EQ(distance(), 5);
    // Size and scale multiply: 2 times 2 is 4 wide, so the face is 2 in front of the centre at 6.
    Find<BoxCollider>("Box")->SetSize(Vec3(2));
    EXPECT_FLOAT_EQ(distance(), 4);
    // The false keeps the local position, so the box falls back from z = 6 to 5 as it loses its
    // parent's shift.
    Find("Box")->SetParent({}, false);
    EXPECT_FLOAT_EQ(distance(), 3);
    Find("Box")->SetActive(false);
    EXPECT_EQ(distance(), -1);
    Find("Box")->SetActive(true);
    EXPECT_FLOAT_EQ(distance(), 3);
    Find("Box")->SetLayer(Layer::IgnoreCasts);
    EXPECT_EQ(distance(), -1);
}

TEST_F(PhysicsTest, ALakeOfManyBoxesIsOneVolume) {
    Load(R"(
- {name: Lake, components: [BoxSetCollider: {isTrigger: true, boxes: [{min: [0, -3, -3], max: [4, 0, 3]}, {min: [4, -3, -3], max: [8, 0, 3]}]}]}
- {name: Fish, position: [-1, -1, 0], components: [SphereCollider, Rigidbody: {useGravity: false, velocity: [5, 0, 0]}, TouchLog]})");
    Step(3);
    // The two boxes meet at x = 4. Crossing that seam must not look like leaving and entering
    // again.
    EXPECT_THAT(Find<TouchLog>("Fish")->entries, ElementsAre("enter Lake", "leave Lake"));
    // The ray starts in the first box, and the fish is by now beyond the far end at x = 8. Neither
    // the seam nor the box around the start may stop the ray.
    EXPECT_EQ(NameHit(Physics::Raycast({1, -1, 0}, kRight)), "Fish");
}

TEST_F(PhysicsTest, ChildCollidersFormOneBodyAndKeepTheirOwnLayers) {
    Load(kFloor + R"(
- name: Cart
  position: [0, 3, 0]
  components: [Rigidbody: {freezeRotation: true}, TouchLog]
  children:
    - {name: Bed, components: [BoxCollider]}
    - {name: Wheel, layer: FallingProp, position: [0, -1, 0], components: [SphereCollider]})");
    Step(4);
    // The wheel's lowest point is 1 + 0.5 below the cart's origin. Its contact is logged on the
    // cart, which owns the Rigidbody.
    EXPECT_NEAR(PlaceOf("Cart").y, 1.5f, 0.02f);
    EXPECT_THAT(Find<TouchLog>("Cart")->entries, ElementsAre("hit Floor"));

    Physics::IgnoreLayerCollision(Layer::Default, Layer::FallingProp);
    Step(4);
    // With the wheel passing through the floor, the cart sinks until the bed rests on it, half its
    // height of 1 above.
    EXPECT_NEAR(PlaceOf("Cart").y, 0.5f, 0.02f);

    Find("Floor")->Destroy();
    Step(1);
    EXPECT_LT(PlaceOf("Cart").y, -3) << "it was asleep when the floor went";
}

TEST_F(PhysicsTest, ARiderIsCarriedByItsPlatformAndByAShiftOfTheWorld) {
    Load(R"(
- name: World
  children:
    - {name: Platform, position: [0, -0.25, 0], scale: [4, 0.5, 4], components: [BoxCollider, Rigidbody: {isKinematic: true}]}
    - {name: Rider, position: [1, 1, 0], components: [CapsuleCollider, Rigidbody: {freezeRotation: true}, TouchLog]})");
    const Ref<TouchLog> rider = Find<TouchLog>("Rider");
    // The rider becomes a child of the platform at the first touch, and from then on must follow
    // its moves without being reported as parted.
    rider->onBegin = [&](Collider& platform) { rider->object().SetParent(&platform.object()); };
    Step(0.2);
    for (int frame = 0; frame < 240; ++frame) {
        Find("Platform")->transform().Move({0.05f, frame < 120 ? 0.04f : -0.04f, 0});
        // Moves the whole world in one frame while the platform is still rising; rider and
        // platform must jump together.
        if (frame == 100) Find("World")->transform().Move({-700, 0, 300});
        StepFrames();
    }
    // The platform's centre is 0.25 below its top and the rider's centre is 1 above it, hence
    // 1.25.
    EXPECT_THAT(PlaceOf("Rider") - PlaceOf("Platform"), IsNear(Vec3(1, 1.25f, 0), 0.03f));
    EXPECT_THAT(rider->entries, ElementsAre("hit Platform"));
}

TEST_F(PhysicsTest, FramesSeeSmoothMotionAndStepsSeeTheTruePlace) {
    Load("- {name: Ball, components: [SphereCollider, Rigidbody: {useGravity: false, velocity: [6, "
         "0, 0]}, TouchLog]}");
    Transform& ball = Find("Ball")->transform();
    int steps = 0;
    Find<TouchLog>("Ball")->onStep = [&] {
        // The hook runs before the step moves the ball, so the first call sees 0 and the next
        // 0.12. A smoothed position would be off by part of a step.
        EXPECT_NEAR(ball.Position().x, 6 * Time::kPhysicsStep * steps++, 1e-3f);
    };
    Step(0.1);
    // Steps advance the ball by 0.12 but frames last a sixtieth of a second, so an even 0.1 per
    // frame needs a position blended between steps.
    for (int frame = 0; frame < 30; ++frame) {
        const float before = ball.Position().x;
        ball.Rotate({0, 5, 0}); // turning it in a frame must not cost it any way
        StepFrames();
        EXPECT_NEAR(ball.Position().x - before, 0.1f, 1e-3f);
    }
}

TEST_F(PhysicsTest, ForcesChangeTheVelocityByTheirMode) {
    // The crate weighs 2 and a step lasts 0.02, so a force of 100 gives 100 / 2 * 0.02 = 1. The
    // impulse of 6 gives 3, turned from forward to right by the crate's yaw of 90, and
    // VelocityChange ignores the mass.
    const std::pair<std::function<void(Rigidbody&)>, Vec3> cases[] = {
        {[](Rigidbody& body) { body.AddForce(kRight * 100.f); }, {1, 0, 0}},
        {[](Rigidbody& body) { body.AddRelativeForce(kForward * 6.f, ForceMode::Impulse); },
         {3, 0, 0}},
        {[](Rigidbody& body) { body.AddForce(kUp * 6.f, ForceMode::VelocityChange); }, {0, 6, 0}},
        {[](Rigidbody& body) {
             // The crate's near face is 3.5 from the blast, half the radius of 7, so half of 20
             // acts and gives a speed of 5 for a mass of 2. Lowering the blast by 3 makes the
             // direction (4, 3, 0) / 5.
             body.AddExplosionForce(20, {-4, 0, 0}, 7, 3, ForceMode::Impulse);
         },
         {4, 3, 0}},
        {[](Rigidbody& body) {
             // The near face is 8.5 away, outside the radius.
             body.AddExplosionForce(20, {-9, 0, 0}, 7, 3, ForceMode::Impulse);
         },
         {}},
        {[](Rigidbody& body) {
             // A force that is not finite is ignored; otherwise it would spoil the velocity and
             // then the position.
             body.AddForce({kInfinity, 0, 0});
         },
         {}},
        {[](Rigidbody& body) {
             body.freezePosition.y = true;
             body.SetVelocity({1, 1, 0});
         },
         {1, 0, 0}},
    };
    for (const auto& [push, velocity] : cases) {
        Load("- {name: Crate, yaw: 90, components: [BoxCollider, Rigidbody: {mass: 2, useGravity: "
             "false}]}");
        push(*Find<Rigidbody>("Crate"));
        Step(0.1);
        EXPECT_THAT(Find<Rigidbody>("Crate")->Velocity(), IsNear(velocity, 1e-3f));
    }
}

TEST_F(PhysicsTest, ABodyBouncesSticksWhenKinematicAndFallsAgain) {
    Load(kFloor + "- {name: Ball, position: [0, 5.5, 0], components: [SphereCollider: {bounciness: "
                  "0.7}, Rigidbody]}");
    const Ref<Rigidbody> ball = Find<Rigidbody>("Ball");
    ASSERT_TRUE(StepUntil([&] { return ball->Velocity().y > 0; }));
    // The sign turns again just past the top of the first bounce, so the ball is frozen near its
    // highest point. It fell 5, and 0.7 squared of that is 2.45 above its resting height of 0.5.
    ASSERT_TRUE(StepUntil([&] { return ball->Velocity().y < 0; }));
    ball->isKinematic = true;
    Step(1);
    EXPECT_NEAR(PlaceOf("Ball").y, 0.5f + 5 * Square(0.7f), 0.25f);
    ball->isKinematic = false;
    Step(6);
    EXPECT_NEAR(PlaceOf("Ball").y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, AMeshColliderRestsOnTheHullOfItsScaledMesh) {
    Load(kFloor + "- {name: Barrel, position: [0, 3, 0], scale: [1, 1.6, 1], components: "
                  "[MeshFilter: {mesh: {shape: Cube}}, MeshCollider, Rigidbody]}");
    Step(3);
    EXPECT_THAT(PlaceOf("Barrel"), IsNear(Vec3(0, 0.8f, 0), 0.1f));
    EXPECT_NEAR(Physics::Raycast({0, 5, 0}, -kUp).value().point.y, 1.6f, 0.02f);
}

TEST_F(PhysicsTest, ASpringHoldsAWeightAtItsStretch) {
    Load("- {name: Weight, components: [BoxCollider, Rigidbody: {mass: 2}, SpringJoint: {spring: "
         "40, damper: 8, maxDistance: 1}]}");
    Step(5);
    // The spring pulls once the weight is more than maxDistance from its start. It then balances
    // where 40 times the stretch equals the weight, 2 * kGravity, and the damper has ended the
    // swinging by then.
    EXPECT_NEAR(PlaceOf("Weight").y, -1 - 2 * Physics::kGravity / 40, 0.02f);
}

TEST_F(PhysicsTest, TheCharacterMoverClimbsSlabsSlidesAlongBlocksAndReportsThem) {
    Load(kFloor + R"(
- {name: Slab, position: [12, 0.25, 0], components: [BoxCollider: {size: [20, 0.5, 60]}]}
- {name: Block, position: [15, 1, 0], components: [BoxCollider: {size: [20, 1, 60]}]}
- {name: Walker, position: [0, 0.9, 0], components: [CharacterController]})");
    const Ref<CharacterController> walker = Find<CharacterController>("Walker");
    std::string lastWall;
    walker->collided.Add(*walker, [&](const CastHit& hit, Vec3 direction) {
        // Keeps hits from sideways moves towards +x and leaves out those from being pressed to the
        // ground.
        if (direction.x > 0) lastWall = hit.object().name;
    });
    for (int frame = 0; frame < 240; ++frame) {
        StepFrames();
        walker->SimpleMove({3, 0, 1});
    }
    // Four seconds at 1 along z give 4. Along x the block's face at 5 stops a radius of 0.5 at
    // 4.5, and the slab's top at 0.5 puts the centre at 1.5.
    EXPECT_THAT(PlaceOf("Walker"), IsNear(Vec3(4.5f, 1.5f, 4), 0.1f));
    EXPECT_TRUE(walker->IsGrounded());
    EXPECT_EQ(lastWall, "Block");
}

TEST_F(PhysicsTest, ABurstOfCubesStaysAboveTheFloorAndEndsTheSameEveryTime) {
    const auto run = [&] {
        // Both runs must begin from a fresh state, since the results are compared for exact
        // equality.
        Restart();
        Load(kFloor);
        LayBlocks(10);
        std::vector<Ref<Object>> cubes;
        for (int i = 0; i < 60; ++i) {
            const Ref<Object> cube = cubes.emplace_back(Object::Create("Cube"));
            const int row = i / 5;
            cube->transform().SetPosition(Vec3(i % 5 * 0.3f, 3 + row * 0.3f, 0));
            cube->Add<BoxCollider>()->SetSize(Vec3(0.2f));
            // The division is between integers, so the downward speed grows by 1 with every second
            // cube up to 29. That is 0.58 per step, almost three times a cube's size of 0.2.
            cube->Add<Rigidbody>()->SetVelocity(Vec3(i % 7 - 3, -i / 2, i % 3 - 1));
        }
        Step(3);
        std::vector<Vec3> places;
        for (const Ref<Object>& cube : cubes) places.push_back(cube->transform().Position());
        return places;
    };
    const std::vector<Vec3> first = run();
    // A cube at rest has its centre at 0.1, which leaves 0.02 for sinking in.
    for (const Vec3& place : first) EXPECT_GT(place.y, 0.08f);
    EXPECT_EQ(run(), first);
}

TEST_F(PhysicsTest, AStackOfMoreTouchingCubesThanBulletPoolsStandsOnTheFloor) {
    Load(kFloor);
    constexpr int kSide = 12, kLayers = 4;
    constexpr float kSize = 0.5f;
    std::vector<Ref<Object>> cubes;
    for (int i = 0; i < kSide * kSide * kLayers; ++i) {
        const Ref<Object> cube = cubes.emplace_back(Object::Create("Cube"));
        // Fills a row along x, then rows along z, then layers upwards: cube 157 goes to cell (1,
        // 1, 1). Neighbours touch exactly from the start, which gives many contacts at once for
        // 576 cubes.
        const IVec3 cell(i % kSide, i / (kSide * kSide), i / kSide % kSide);
        cube->transform().SetPosition((Vec3(cell) + 0.5f) * kSize);
        cube->Add<BoxCollider>()->SetSize(Vec3(kSize));
        cube->Add<Rigidbody>();
    }
    Step(2);
    for (int i = 0; i < std::ssize(cubes); ++i) {
        const float layer = static_cast<float>(i / (kSide * kSide));
        EXPECT_NEAR(cubes[i]->transform().Position().y, (layer + 0.5f) * kSize, 0.05f) << i;
    }
}

} // namespace
} // namespace cubeburst
