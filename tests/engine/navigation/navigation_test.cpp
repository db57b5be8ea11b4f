/*
 * Walks agents over navigation meshes built from box colliders and checks where they go, how they
 * stop and what path queries answer. Most scenes are put together from the shared YAML pieces
 * below, then stepped in simulated time until an agent arrives or a time limit runs out. Limits
 * and tolerances follow from the sizes in those pieces and an agent speed of mostly 6, so changing
 * a box, a position or a speed means working out the expected numbers again.
 */
#include "engine/navigation/navigation.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/scene/scenes.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

// The floor box is 1 high and centred at -0.5, so its top lies at y 0, and it reaches from -20 to
// 20 in x and z. The text ends in a newline so that further objects can be appended as list items.
const std::string kField = R"(
- {name: Floor, position: [0, -0.5, 0], components: [BoxCollider: {size: [40, 1, 40]}, NavMeshSurface]}
- {name: Agent, position: [0, 0, -5], components: [NavMeshAgent: {speed: 6}]}
)";
// Covers x from -5 to 5 and z from -0.5 to 0.5, squarely between the agent and goals at positive
// z.
const std::string kWall =
    "- {name: Wall, position: [0, 1.5, 0], components: [BoxCollider: {size: [10, 3, 1]}]}\n";

class NavigationTest : public SceneTest {
protected:
    // Looks the agent up on every call, so it stays right after another scene is loaded.
    static Ref<NavMeshAgent> Agent() { return Find<NavMeshAgent>("Agent"); }
    static Vec3 Place() { return Agent()->transform().Position(); }

    // Succeeds when the remaining distance reaches 0, which also happens at the end of a partial
    // path; callers have to check the place themselves. The extra half second lets the agent
    // settle. A failed ASSERT leaves only this helper, and the calling test goes on.
    void WalkTo(Vec3 goal) {
        ASSERT_TRUE(Agent()->SetDestination(goal));
        ASSERT_TRUE(StepUntil([] { return Agent()->RemainingDistance() == 0; }, 40));
        Step(0.5);
    }
};

TEST_F(NavigationTest, AnAgentWalksRoundAWallAndStopsExactlyAtItsGoal) {
    Load(kField + kWall);
    const Bounds wall = Find<Collider>("Wall")->GetBounds();
    ASSERT_TRUE(Agent()->SetDestination({1, 0, 5}));
    // Straight through the wall would be about 10.05, and touching its corners at x 5 about 13.7.
    // The rest is the clearance the path keeps from the wall.
    EXPECT_NEAR(Agent()->RemainingDistance(), 14.7f, 0.4f);
    ASSERT_TRUE(StepUntil(
        [&] {
            // Checked inside the condition so that it covers the whole walk, not just its end.
            EXPECT_GT(Distance(wall.ClosestPoint(Place()), Place()), 0.2f);
            return Agent()->RemainingDistance() == 0;
        },
        4));
    StepFrames(2);

    EXPECT_THAT(Place(), IsNear(Vec3(1, 0, 5), 0.03f));
    EXPECT_EQ(Agent()->Velocity(), Vec3());
    // The last leg runs from the wall's end near x 5 back to x 1, so the agent must still face
    // towards negative x after stopping.
    EXPECT_LT(Agent()->transform().Forward().x, -0.3f);
}

TEST_F(NavigationTest, AgentsClimbSlabsButNotBlocks) {
    // Block and Terrace are both 1 high. Only Terrace has a slab before it, with its top at 0.5,
    // which splits the climb into two steps of 0.5.
    Load(kField + R"(
- {name: Block, position: [-10, 0.5, 10], components: [BoxCollider: {size: [6, 1, 6]}]}
- {name: Terrace, position: [10, 0.5, 10], components: [BoxCollider: {size: [6, 1, 6]}]}
- {name: Slab, position: [10, 0.25, 6.5], components: [BoxCollider: {size: [2, 0.5, 1]}]})");
    EXPECT_EQ(Agent()->CalculatePath({-10, 1, 10}).status, PathStatus::Partial);
    EXPECT_EQ(Agent()->CalculatePath({10, 1, 10}).status, PathStatus::Complete);
    WalkTo({10, 1, 10});
    EXPECT_THAT(Place(), IsNear(Vec3(10, 1, 10), 0.03f));
}

TEST_F(NavigationTest, AnAgentCrossesHillsWithItsFeetOnTheGround) {
    // Flooring makes the height constant over each 1 by 1 column, and halving a rounded number
    // gives multiples of 0.5. At the agent's start, x 2.5 and z 2.5, the sum 6.13 rounds to 6 and
    // gives height 3, its starting y.
    const auto heightAt = [](float x, float z) {
        return std::round(5 * std::sin(std::floor(x) / 7) + 5 * std::cos(std::floor(z) / 6)) / 2;
    };
    Load("- {name: Agent, position: [2.5, 3, 2.5], components: [NavMeshAgent: {speed: 6}]}");
    std::vector<Bounds> columns;
    for (int x = 0; x < 48; ++x) {
        for (int z = 0; z < 48; ++z)
            columns.push_back({{x, -8, z}, {x + 1, heightAt(x, z), z + 1}});
    }
    const Ref<Object> hills = Object::Create("Hills");
    hills->Add<BoxSetCollider>()->SetBoxes(columns);
    hills->Add<NavMeshSurface>();
    StepFrames(2);

    const Vec3 goal(45.5f, heightAt(45.5f, 40.5f), 40.5f);
    ASSERT_TRUE(Agent()->SetDestination(goal));
    // The goal is about 57 away in a straight line, some 9.6 seconds at speed 6, so 13 leaves room
    // for detours.
    EXPECT_TRUE(StepUntil(
        [&] {
            // Neighbouring columns differ by up to 0.5, so the tolerance has to allow for crossing
            // an edge.
            EXPECT_NEAR(Place().y, heightAt(Place().x, Place().z), 0.75f);
            return Distance(Place(), goal) < 0.05f;
        },
        13));
}

TEST_F(NavigationTest, QueriesAnswerAboutTheMeshWhereverTheWorldIsShifted) {
    Load(kField + kWall);
    ASSERT_TRUE(Agent()->SetDestination({1, 0, 5}));
    Step(0.5);
    const Vec3 shift(-700.3f, 0, 250);
    // Moves everything while the agent is halfway along its path. Queries must answer at the new
    // place, and the walk must still end at the shifted goal.
    for (const Ref<Object>& root : Scenes::RootObjects()) root->transform().Move(shift);

    EXPECT_THAT(Navigation::SamplePosition(shift + Vec3(3, 2, 8), 4).value(),
                IsNear(shift + Vec3(3, 0, 8), 0.01f));
    // x 30 is 10 beyond the floor's edge, out of reach of a search distance of 4.
    EXPECT_FALSE(Navigation::SamplePosition(shift + Vec3(30, 0, 0), 4));
    // From z -5 to the wall's face at -0.5 is 4.5; the mesh ends about 0.5 before the wall, which
    // leaves 4.
    EXPECT_NEAR(
        Navigation::Raycast(shift - kForward * 5.f, shift + kForward * 5.f).value().distance, 4,
        0.3f);
    EXPECT_FALSE(Navigation::Raycast(shift + Vec3(9, 0, -5), shift + Vec3(9, 0, 5)));
    // The floor ends at x 20 and the mesh again about 0.5 short of it.
    EXPECT_THAT(Navigation::FindClosestEdge(shift + Vec3(17, 0, 9)).value().position,
                IsNear(shift + Vec3(19.5f, 0, 9), 0.3f));
    EXPECT_THAT(Navigation::CalculatePath(shift + Vec3(9, 0, -2), shift + Vec3(9, 0, 2)).corners,
                testing::ElementsAre(IsNear(shift + Vec3(9, 0, -2), 0.01f),
                                     IsNear(shift + Vec3(9, 0, 2), 0.01f)));
    // The goal is the old origin, which the floor has left behind.
    EXPECT_EQ(Navigation::CalculatePath(shift, {}).status, PathStatus::Invalid);
    Step(4);
    EXPECT_THAT(Place(), IsNear(shift + Vec3(1, 0, 5), 0.03f));
}

TEST_F(NavigationTest, HaltingKeepsTheDestinationAndWarpingDropsIt) {
    Load(kField);
    Agent()->stoppingDistance = 3;
    Agent()->SetDestination({0, 0, 15});
    Step(1);
    Agent()->isStopped = true;
    Step(3);
    // One second at speed 6 from z -5 leads to about 1. Still being below 2 after three more
    // seconds shows that the agent really halted.
    EXPECT_LT(Place().z, 2);
    Agent()->isStopped = false;
    Step(5);
    // No new destination was set: the agent resumes towards 15 and stops 3 short of it.
    EXPECT_NEAR(Place().z, 12, 0.3f);

    Agent()->SetDestination({0, 0, -15});
    Step(1);
    Drive(fmt::format("place {} 8 0 8", Find("Agent")->Id()));
    Step(1);
    // Had the destination at z -15 survived the move, the agent would have walked off during this
    // second.
    EXPECT_THAT(Place(), IsNear(Vec3(8, 0, 8), 0.01f));
}

TEST_F(NavigationTest, AFlierKeepsItsBaseOffsetAndFindsGoalsInTheAir) {
    Load(kField);
    // The agent hovers 24 above the mesh, so goals at y 24 belong to floor points at y 0.
    Agent()->baseOffset = 24;
    Agent()->speed = 10;
    for (const Vec3& goal : {Vec3(15, 24, 15), Vec3(-15, 24, 15), Vec3(-12, 24, 10)}) {
        WalkTo(goal);
        EXPECT_THAT(Place(), IsNear(goal, 0.03f));
    }
}

TEST_F(NavigationTest, OffTheMeshAnAgentStaysWhereItIs) {
    // The post is 10 high and centred at the origin, so its top is at y 5, right under the archer.
    // The first scene has no mesh at all; in the second the floor's mesh lies too far below.
    const std::string perched =
        "- {name: Archer, position: [0, 5, 0], components: [NavMeshAgent]}\n- {name: Post, "
        "components: [BoxCollider: {size: [1, 10, 1]}]}\n";
    for (const std::string& scene : {perched, kField + perched}) {
        Load(scene);
        const Ref<NavMeshAgent> archer = Find<NavMeshAgent>("Archer");
        EXPECT_FALSE(archer->SetDestination({5, 0, 5}));
        Step(0.5);
        EXPECT_THAT(archer->transform().Position(), IsNear(Vec3(0, 5, 0), 1e-3f));
        EXPECT_THAT(archer->CalculatePath({5, 0, 5}).corners, testing::IsEmpty());
    }
}

TEST_F(NavigationTest, AgentsPassEachOtherAndSpreadRoundAMovingQuarry) {
    Load(kField + "- {name: Other, position: [0, 0, 5], components: [NavMeshAgent: {speed: 6}]}");
    const Ref<NavMeshAgent> other = Find<NavMeshAgent>("Other");
    other->SetDestination({0, 0, -5});
    Agent()->SetDestination({0, 0, 5});
    EXPECT_TRUE(StepUntil(
        [&] {
            // The two walk straight at each other, so without avoidance they would meet in the
            // middle.
            EXPECT_GT(Distance(Place(), other->transform().Position()), 0.8f);
            return !Agent()->HasPath() && !other->HasPath();
        },
        4));

    // Eight copies and the two walkers make a pack of ten.
    for (int i = 0; i < 8; ++i) Instantiate(*other);
    const std::vector<Ref<NavMeshAgent>> pack = FindAll<NavMeshAgent>();
    Vec3 quarry;
    for (int frame = 0; frame < 400; ++frame) {
        // The quarry covers about 19.2 at 0.08 a frame, so it arrives after some 240 frames and
        // the pack has 160 more to settle.
        quarry = MoveTowards(quarry, {15, 0, 12}, 0.08f);
        for (const Ref<NavMeshAgent>& agent : pack) {
            agent->stoppingDistance = 2;
            agent->SetDestination(quarry);
        }
        StepFrames();
    }
    for (const Ref<NavMeshAgent>& a : pack) {
        // Ten agents cannot all stand at the stopping distance of 2 on the same side, hence the
        // looser limit of 4, while the check below keeps them from bunching up.
        EXPECT_LT(Distance(a->transform().Position(), quarry), 4);
        for (const Ref<NavMeshAgent>& b : pack)
            EXPECT_TRUE(a == b ||
                        Distance(a->transform().Position(), b->transform().Position()) > 0.7f);
    }
}

TEST_F(NavigationTest, AGateBarsTheWayUntilItOpens) {
    // The gate is as wide as the floor, so there is no way round it.
    Load(kField + "- {name: Gate, position: [0, 1.5, 0], components: [BoxCollider: {size: [40, 3, "
                  "0.1]}, NavMeshObstacle]}");
    WalkTo({0, 0, 5});
    EXPECT_LT(Place().z, 0);

    // Raising it by 3 lifts its lower edge from 0 to 3. The agent must then go on to its old goal
    // without being told again.
    Find("Gate")->transform().Move(kUp * 3.f);
    Step(4);
    EXPECT_THAT(Place(), IsNear(Vec3(0, 0, 5), 0.03f));

    Find("Gate")->transform().Move(kUp * -3.f);
    Step(1);
    EXPECT_EQ(Agent()->CalculatePath({0, 0, -5}).status, PathStatus::Partial);
    // Removing the obstacle has to open the way just as lifting it does.
    Find("Gate")->Destroy();
    Step(1);
    EXPECT_EQ(Agent()->CalculatePath({0, 0, -5}).status, PathStatus::Complete);
}

} // namespace
} // namespace cubeburst
