#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Animator;
class Text;

/// Offers the hand-over in the menu, from the end of the game until its rewards have been sent.
class TransitionPopupManager : public Component {
    DECLARE_COMPONENT(TransitionPopupManager, Component);

public:
    void GetData();
    void DisableObjects() { Switch(objectsToDisable, false); }
    void EnableObjects() { Switch(objectsToDisable, true); }
    void ClosePopUp();

private:
    void OnStart() override { GetData(); }
    void OnFrame() override;

    std::vector<Ref<Object>> objectsToDisable;
    Ref<Object> firstTransitionCanvas, mainTransitionCanvas, musicPlayerThingy;
};

/// The hand-over's first screen, which holds the block of ether.
class TransitionAnimationsManager2 : public Component {
    DECLARE_COMPONENT(TransitionAnimationsManager2, Component);

public:
    void ShowEther() { Switch(etherObject, true); }
    void ShowRewards();

private:
    void OnStart() override;

    Ref<Object> etherObject, transitionCanvas, parentCanvas;
};

/// Floats until it is tapped or its time is up, then bursts and leads to the rewards.
class EtherBlock : public Component {
    DECLARE_COMPONENT(EtherBlock, Component);

public:
    void AfterFalling();
    void AfterFalling2();
    void ShowEtherParticles();
    void ShowRewardPanel();

private:
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnPointerDown(const PointerEvent&) override { ShowEtherParticles(); }
    void Floating();
    Routine AutomaticShowRewards();

    Ref<Animator> animator;
    Ref<TransitionAnimationsManager2> transitionAnimations;
    Ref<Object> etherParent, etherParticles;
    float maxY = 1, minY = -1;
    float Yspeed = 1;               // units a second
    float timeToWaitForRewards = 0; // seconds

    bool runFloat = false, goUp = true, rewardsShown = false;
    float yValue = 0;
};

/// The reward panel: it works out what the cubes are worth in the companion app, without spending
/// them. Its animation calls the steps.
class TransitionAnimationsManager : public Component {
    DECLARE_COMPONENT(TransitionAnimationsManager, Component);

public:
    void PauseAnimation() { SetAnimationSpeed(0); }
    void ResumeAnimation() { SetAnimationSpeed(1); }
    void HideParticles();
    void CubesCounter();
    void SecondCubesCounter();
    void ChangeButtons();
    void StartCounting() { Start(CountDown()); }
    void SaveData();
    void OpenGameURL();

private:
    void OnStart() override;
    void SetAnimationSpeed(float speed);
    Routine AutomaticRewards();
    Routine CountUp(Ref<Text> cubes, int reward, Ref<Text> rewardText, Ref<Text> containerText);
    Routine CountDown();

    Ref<Animator> panelAnimator;
    Ref<Text> generalCurrencyText, cubesText, secondCubesText, medalsText, containerMedalsText,
        coinsText, containerCoinsText, timerText;
    Ref<Object> continueButton, openURLButton;
    std::vector<Ref<Object>> particles; // one for each reward
    float timeForNextReward = 0;        // seconds
    int medalsDivider = 0;              // cubes to the medal
    int coinsMultiplier = 0;            // coins to the cube
    std::string finalChest;
    int secondsToEnd = 0;

    int cubesAmt = 0, finalMedals = 0, finalCoins = 0;
    int currentReward = 0;
};

} // namespace cubeburst
