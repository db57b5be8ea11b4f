#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Animator;
class Image;
class Text;
struct Texture;

/// Pays cubes for the first visit to the menu on each day of a seven-day streak.
class DailyRewardManager : public Component {
    DECLARE_COMPONENT(DailyRewardManager, Component);

public:
    static constexpr int kDays = 7;

    int day1Reward = 0, day2Reward = 0, day3Reward = 0, day4Reward = 0, day5Reward = 0,
        day6Reward = 0, day7Reward = 0;
    /// Hidden while the pop-up shows. When unset, the UI root's menu.
    Ref<Object> ui;
    Ref<Object> dailyRewardPopUp;
    Ref<Text> rewardText, earnedCubesText;
    // One for each day
    std::vector<Ref<Image>> days;
    std::vector<Ref<Text>> dayText, dayAmountText;
    Asset<Texture> dailyPrevious, dailyCurrent, dailyNext, dailyUpcoming;

    void ClosePopUp();

private:
    void OnStart() override;
    static void InitializePreferences();
    void CheckDay();
    void SameDay();
    void DifferentDay();
    void RestartRewards() { Advance(1); }
    // Days count from 1.
    void Advance(int day);
    void ChangeDays(int day) const;
    void GiveReward(int day);
    int RewardOf(int day) const;
};

/// Drives the gift box, and closes the pop-up once the box has opened.
class PlayAnimation : public Component {
    DECLARE_COMPONENT(PlayAnimation, Component);

public:
    Ref<Animator> box;
    float timeToClose = 2; // seconds

    void EnableAnimation();
    void DisableAnimation();
    void EnableBox();
    void DisableBox();

private:
    void OnStart() override;
    Routine ClosePanel();

    Ref<DailyRewardManager> dailyRewardManager;
};

/// The gift box's press.
class BoxOpen : public Component {
    DECLARE_COMPONENT(BoxOpen, Component);

public:
    void OnMouseDown();
};

} // namespace cubeburst
