/*
 * Checks two input components in bare scenes, without the player or a HUD. Raw key and mouse
 * events are sent first, and their effect is read only after frames have been stepped.
 */
#include "engine/physics/rigidbody.h"
#include "player/input/input_control.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

using PlainControls = SceneTest;

TEST_F(PlainControls, TheKeyboardSnapshotHoldsKeysAndTakesTheReloadAsOnePress) {
    Load("- {name: Keys, components: [InputControlKeyboard]}");
    const Ref<InputSnapshot> keys = Find<InputSnapshot>("Keys");
    for (const char* key : {"W", "Left Shift", "R"}) Drive(fmt::format("key \"{}\" down", key));
    StepFrames();
    EXPECT_EQ(keys->moveY, 1);
    EXPECT_TRUE(keys->sprintHold);
    EXPECT_TRUE(keys->reloadPress);
    // R is still down here. A reload counts only in the frame of the press, while movement lasts
    // as long as its key.
    StepFrames();
    EXPECT_FALSE(keys->reloadPress);
    EXPECT_EQ(keys->moveY, 1);
    Drive("key W up");
    StepFrames();
    EXPECT_EQ(keys->moveY, 0);
}

TEST_F(PlainControls, TheBareLookFollowsTheMousePastAnEnemyAndKeepsItsBodyUpright) {
    Load(R"(
- {name: Hands, components: [InputControl]}
- {name: Wolf, position: [10, 0, 0]}
- {name: Head, components: [Rigidbody, {SmoothMouseLookKeyboard: {isSnapping: true, currentEnemy: Wolf}}]}
)");
    const Transform& head = Find("Head")->transform();
    Step(0.5);
    // The wolf stands off to the right, so any snapping would have turned the head towards it.
    EXPECT_THAT(head.Forward(), IsNear(kForward, 0.01f));
    EXPECT_EQ(Find<Rigidbody>("Head")->freezeRotation, Axes::All());
    Drive("mouse 40 0");
    Step(0.5);
    EXPECT_GT(head.Forward().x, 0.05f);
}

} // namespace
} // namespace cubeburst
