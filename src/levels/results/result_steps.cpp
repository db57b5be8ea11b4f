// The small components through which the result screen's animations reach its controller. Only
// content names them.

#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "frame/locator.h"
#include "levels/dynamic_difficulty_manager.h"
#include "levels/results/result_screen_controller.h"

namespace cubeburst {
namespace {

using Screen = ResultScreenController;
using Step = void (Screen::*)();

// The screen is looked up afresh for each step, so a step that fires while none is found is
// dropped. Every step must therefore be a member without arguments.
void Run(Step step) {
    if (const auto resultScreen = Locator::Get<Screen>()) std::invoke(step, *resultScreen);
}

/// Takes the sequence a step further when its state ends.
template <Step Next>
class StepOnExit : public StateBehaviour {
public:
    // The step runs when the state is left, not when it is entered, so each part is finished
    // before the next one starts. The step is fixed as a template argument, so the classes below
    // need no fields.
    void OnStateExit(Animator&) override { Run(Next); }
};

// The class is named for the part that has just ended, and its argument is the part that comes
// next. Leaving the cubes state starts the level bonus, then time, then difficulty, then the final
// score.
class CollectedEnemyCubesScore : public StepOnExit<&Screen::StartLevelFinishBonusAnimation> {
    DECLARE_COMPONENT(CollectedEnemyCubesScore, StateBehaviour);
};
COMPONENT(CollectedEnemyCubesScore) {}

class LevelFinishBonusScore : public StepOnExit<&Screen::StartTimeCompletionBonusAnimation> {
    DECLARE_COMPONENT(LevelFinishBonusScore, StateBehaviour);
};
COMPONENT(LevelFinishBonusScore) {}

class TimeCompletionBonusScore : public StepOnExit<&Screen::StartDifficultyBonusAnimation> {
    DECLARE_COMPONENT(TimeCompletionBonusScore, StateBehaviour);
};
COMPONENT(TimeCompletionBonusScore) {}

class DifficultyBonusScore : public StepOnExit<&Screen::StartFinalScoreAnimation> {
    DECLARE_COMPONENT(DifficultyBonusScore, StateBehaviour);
};
COMPONENT(DifficultyBonusScore) {}

// Ends in the same step as DifficultyBonusScore, so the final score can be started from either
// state.
class FinalBonusScore : public StepOnExit<&Screen::StartFinalScoreAnimation> {
    DECLARE_COMPONENT(FinalBonusScore, StateBehaviour);
};
COMPONENT(FinalBonusScore) {}

// Acts on entry, unlike the classes above, so the gold is added while its own state begins.
class GoldEarnedScore : public StateBehaviour {
    DECLARE_COMPONENT(GoldEarnedScore, StateBehaviour);

public:
    void OnStateEnter(Animator&) override {
        Log::Debug("Starting add Gold Cubes");
        Run(&Screen::AddGoldCubes);
    }
};
COMPONENT(GoldEarnedScore) {}

/// The same steps, for a clip's events.
class ScoreCounterTrigger : public Component {
    DECLARE_COMPONENT(ScoreCounterTrigger, Component);

public:
    // The number gives the place in the sequence, from 0 for the cubes to 4 for the final score.
    // Each trigger starts the part it stands for, whereas a StepOnExit class starts the part after
    // its own.
    void triggerCounter0() { Run(&Screen::StartCollectingEnemyBlocksAnimation); }
    void triggerCounter1() { Run(&Screen::StartLevelFinishBonusAnimation); }
    void triggerCounter2() { Run(&Screen::StartTimeCompletionBonusAnimation); }
    void triggerCounter3() { Run(&Screen::StartDifficultyBonusAnimation); }
    void triggerCounter4() { Run(&Screen::StartFinalScoreAnimation); }
};
COMPONENT(ScoreCounterTrigger) {
    OPERATIONS(triggerCounter0, triggerCounter1, triggerCounter2, triggerCounter3, triggerCounter4);
}

/// A star that is gold when the chosen difficulty earns it.
class StarHandleScript : public Component {
    DECLARE_COMPONENT(StarHandleScript, Component);

private:
    void OnCreate() override { m_ThisStar = Get<Image>(); }
    // The sprite is chosen on every enable, so a difficulty changed while the star was hidden
    // shows the next time. Without an image or a difficulty manager the sprite stays as it was.
    void OnEnable() override {
        const auto& difficulty = DynamicDifficultyManager::instance;
        if (!m_ThisStar || !difficulty) return;
        // A star is grey only when its index is above the highlight. With a highlight of 1, stars
        // 0 and 1 are gold and star 2 is grey.
        m_ThisStar->sprite =
            difficulty->GetDifficultyHighlight() < m_StarIndex ? m_GreyStar : m_GoldStar;
    }

    int m_StarIndex = 0;
    Asset<Texture> m_GreyStar, m_GoldStar;
    Ref<Image> m_ThisStar;
};
COMPONENT(StarHandleScript) {
    FIELDS(m_StarIndex, m_GreyStar, m_GoldStar);
}

} // namespace
} // namespace cubeburst
