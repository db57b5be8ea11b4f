/*
 * Runs the daily reward streak and the gift box shown with it. OnStart creates missing
 * preferences, fills the amount labels and lets CheckDay compare today with the stored date. When
 * they differ, DifferentDay either moves the counter on by one or starts again at day 1, and both
 * lead to Advance, which stores the date and counter, redraws the tiles and pays. The cubes are in
 * the balance from then on; PlayAnimation and ClosePopUp only handle what is seen.
 */
#include "levels/economy/daily_reward.h"

#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/ui/ui_manager.h"
#include "levels/economy/block_currency.h"
#include "services/analytics_manager.h"

namespace cubeburst {

namespace {

constexpr std::string_view kGiftOpen = "GiftOpen";
constexpr std::string_view kOpen = "Open";

// Lets the callers work without an animator; the flag is then simply not set.
void SetFlag(const Ref<Animator>& machine, std::string_view flag, bool on) {
    if (machine) machine->SetFlag(flag, on);
}

} // namespace

COMPONENT(DailyRewardManager) {
    FIELDS(day1Reward, day2Reward, day3Reward, day4Reward, day5Reward, day6Reward, day7Reward);
    FIELDS(ui, dailyRewardPopUp, rewardText, earnedCubesText, days, dayText, dayAmountText,
           dailyPrevious, dailyCurrent, dailyNext, dailyUpcoming);
    OPERATIONS(ClosePopUp);
}

void DailyRewardManager::OnStart() {
    if (!ui && UIManager::instance) ui = UIManager::instance->m_MenuCanvas;
    // Has to come before CheckDay, which reads these keys.
    InitializePreferences();
    // Tiles count from 0 and days from 1. RewardOf gives 0 outside days 1 to 7, so a surplus label
    // shows 0.
    for (int tile = 0; tile < std::ssize(dayAmountText); ++tile)
        SetText(dayAmountText[tile], std::to_string(RewardOf(tile + 1)));
    CheckDay();
}

void DailyRewardManager::InitializePreferences() {
    // Only missing keys are written, so a streak under way survives the next start.
    if (!Preferences::HasKey(Pref::kRewardedDay)) Preferences::SetString(Pref::kRewardedDay, "");
    for (const std::string_view key : {Pref::kRewardedDayNumber, Pref::kDayCounter}) {
        if (!Preferences::HasKey(key)) Preferences::SetInt(key, 0);
    }
}

void DailyRewardManager::CheckDay() {
    const LocalDate today = Time::Today();
    // The weekday alone comes round every week.
    if (Preferences::GetString(Pref::kRewardedDay) == today.WeekdayName() &&
        Preferences::GetInt(Pref::kRewardedDayNumber) == today.dayOfYear) {
        SameDay();
    } else {
        DifferentDay();
    }
}

void DailyRewardManager::SameDay() {
    if (Preferences::GetInt(Pref::kDayCounter) == kDays) RestartRewards();
}

void DailyRewardManager::DifferentDay() {
    const int lastPaid = Preferences::GetInt(Pref::kRewardedDayNumber);
    const int counter = Preferences::GetInt(Pref::kDayCounter);
    // A stored 0 means that nothing has been paid yet. Otherwise the last payment must have been
    // yesterday: paid on day 41 of the year, the streak holds on day 42 and is broken on day 43.
    const bool unbroken = lastPaid == 0 || lastPaid == Time::Today().dayOfYear - 1;
    // A counter of 3 leads to day 4. A counter of 7 fails the test and starts a new streak, as
    // does a stored value outside the range.
    if (unbroken && counter >= 0 && counter < kDays) {
        Advance(counter + 1);
    } else {
        RestartRewards();
    }
}

void DailyRewardManager::Advance(int day) {
    const LocalDate today = Time::Today();
    Preferences::SetString(Pref::kRewardedDay, today.WeekdayName());
    Preferences::SetInt(Pref::kRewardedDayNumber, today.dayOfYear);
    // Date and counter are stored before GiveReward, so the day is already marked when the balance
    // is raised.
    Preferences::SetInt(Pref::kDayCounter, day);
    ChangeDays(day);
    GiveReward(day);
}

void DailyRewardManager::ChangeDays(int day) const {
    for (int tile = 0; tile < std::ssize(days); ++tile) {
        // The distance from today's tile picks the sprite. On day 3, tile 1 gives 1 + 1 - 3 = -1
        // and is previous, tile 2 gives 0 and is current, tile 3 gives 1 and is next, and later
        // tiles are upcoming.
        const int ahead = tile + 1 - day;
        if (days[tile])
            days[tile]->sprite = ahead < 0    ? dailyPrevious
                                 : ahead == 0 ? dailyCurrent
                                 : ahead == 1 ? dailyNext
                                              : dailyUpcoming;
        // The texts are a separate list that may be shorter than the tiles, so its length is
        // checked on its own.
        if (tile < std::ssize(dayText))
            SetText(dayText[tile], ahead == 0 ? "Today" : fmt::format("Day {}", tile + 1));
    }
}

void DailyRewardManager::GiveReward(int day) {
    SetText(rewardText, fmt::format("+ {} cubes", RewardOf(day)));
    Switch(ui, false);
    Switch(dailyRewardPopUp, true);
    SendAnalyticsEvent(fmt::format("Reward Day {}", day));
    // A gift may take the balance past its cap.
    const double totalCubes = static_cast<double>(BlockCurrency::Balance()) + RewardOf(day);
    // Add would stop at 9999, while SetBalance stores 9990 plus a gift of 50 as 10040. The sum is
    // formed in double so that it cannot overflow an int.
    BlockCurrency::SetBalance(TruncateToInt(totalCubes));
}

int DailyRewardManager::RewardOf(int day) const {
    const std::array rewards{day1Reward, day2Reward, day3Reward, day4Reward,
                             day5Reward, day6Reward, day7Reward};
    return day >= 1 && day <= kDays ? rewards[day - 1] : 0;
}

// Pays nothing itself: GiveReward has already stored the sum, so the label shows the new balance,
// and a repeated call leaves that balance alone.
void DailyRewardManager::ClosePopUp() {
    Switch(ui, true);
    Switch(dailyRewardPopUp, false);
    SetText(earnedCubesText, fmt::format("x {}", BlockCurrency::Balance()));
}

COMPONENT(PlayAnimation) {
    FIELDS(box, timeToClose);
    OPERATIONS(EnableAnimation, DisableAnimation, EnableBox, DisableBox);
}

void PlayAnimation::OnStart() {
    // Expects the manager on the same object; without it ClosePanel waits and then does nothing.
    dailyRewardManager = Get<DailyRewardManager>();
}

void PlayAnimation::EnableAnimation() {
    SetFlag(box, kGiftOpen, true);
    Log::Debug("PlayAnimation.EnableAnimation");
}

void PlayAnimation::DisableAnimation() {
    SetFlag(box, kGiftOpen, false);
    Log::Debug("PlayAnimation.DisableAnimation");
}

void PlayAnimation::EnableBox() {
    SetFlag(box, kOpen, true);
    // The routine runs on its own, so this returns at once and the pop-up stays for timeToClose
    // seconds while the box opens.
    Start("ClosePanel", ClosePanel());
    Log::Debug("PlayAnimation.EnableBox");
}

void PlayAnimation::DisableBox() {
    SetFlag(box, kOpen, false);
    Log::Debug("PlayAnimation.DisableBox");
}

Routine PlayAnimation::ClosePanel() {
    co_await Seconds(timeToClose);
    // The back key may have closed it already, and the player may have left the menu since.
    if (dailyRewardManager && dailyRewardManager->dailyRewardPopUp &&
        dailyRewardManager->dailyRewardPopUp->IsActive())
        dailyRewardManager->ClosePopUp();
}

COMPONENT(BoxOpen) {
    OPERATIONS(OnMouseDown);
}

// Raises the same flag as PlayAnimation::EnableAnimation, but on the animator of its own object.
// It neither sets the Open flag nor starts the closing of the pop-up; EnableBox does both.
void BoxOpen::OnMouseDown() {
    SetFlag(Get<Animator>(), kGiftOpen, true);
}

} // namespace cubeburst
