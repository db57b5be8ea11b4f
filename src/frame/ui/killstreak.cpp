/*
 * Counts kills into a streak and shows a praise for the count at each timer call. AddKill only
 * raises the count and refills the countdown, OnFrame starts the repeating timer when none is
 * pending, and StreakTimer praises, counts down and finally ends the streak.
 */
#include "frame/ui/killstreak.h"

#include "engine/ui/text.h"
#include "frame/locator.h"
#include "frame/ui/ui_manager.h"
#include "player/fps_player.h"

namespace cubeburst {

namespace {

constexpr std::string_view kTimerCall = "StreakTimer";
constexpr int kFewestPraised = 2;
constexpr std::array kPraise{"double kill!", "triple kill!", "multi kill!", "kill Machine!",
                             "carnage",      "godlike!",     "impossible!"};
// The highest count with a text of its own: 2 + 7 - 1 = 8.
constexpr int kMostPraised = kFewestPraised + static_cast<int>(kPraise.size()) - 1;

} // namespace

COMPONENT(killstreak) {
    FIELDS(killTimer, countdown, enemiesKilled, killStreakText);
    OPERATIONS(StreakTimer);
}

void killstreak::OnStart() {
    countdown = killTimer;
    player = Locator::Get<FPSPlayer>();
    if (const Ref<UIManager> ui = Locator::Get<UIManager>()) killStreakText = ui->killStreakText;
}

void killstreak::AddKill() {
    ++enemiesKilled;
    countdown = killTimer;
}

void killstreak::OnFrame() {
    if (IsCallPending(kTimerCall)) {
        if (player && player->hitPoints < 0) EndStreak();
    } else if (enemiesKilled >= 1) {
        // With a killTimer of 5 the first call comes after five seconds and the others five
        // seconds apart. The fifth call after the last kill ends the streak.
        const auto interval = static_cast<float>(countdown);
        CallRepeating(kTimerCall, interval, interval);
    }
}

void killstreak::StreakTimer() {
    if (countdown >= 1) Praise();
    if (--countdown > 0) return;
    // Cancelling lets OnFrame see no pending call, so that the next kill can start a new timer.
    CancelCalls(kTimerCall);
    EndStreak();
}

void killstreak::Praise() {
    // Five kills pick entry 3, "kill Machine!". Twelve are cut to 8 and pick the last entry.
    // Comparing the cut count keeps that last text from being shown again at each later call.
    const int kills = std::min(enemiesKilled, kMostPraised);
    if (kills < kFewestPraised || kills == praisedKills || !killStreakText) return;
    praisedKills = kills;
    // Its animation starts when it is switched on, and hides it again.
    killStreakText->SetActive(false);
    killStreakText->SetActive(true);
    SetText(killStreakText->Get<Text>(), kPraise[kills - kFewestPraised]);
}

void killstreak::EndStreak() {
    praisedKills = 0;
    enemiesKilled = 0;
    countdown = killTimer;
}

} // namespace cubeburst
