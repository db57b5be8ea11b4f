/*
 * Steers the time scale for pause and bullet time, and runs the level clock. Switching bullet time
 * sets only a flag and plays a sound; EaseTimeScale then moves the scale a little each frame, and
 * stands still while a pause holds it at 0. The clock is a routine of its own that ticks once a
 * second, counting the time spent up and the time left down.
 */
#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"
#include "frame/scene_management.h"
#include "frame/ui/hud/ui_information_manager.h"
#include "levels/time_manager.h"
#include "player/fps_player.h"
#include "player/input/input_control.h"

namespace cubeburst {
namespace {

constexpr float kTimeScaleRate = 3; // a second
constexpr float kNearlyFullSpeed = 0.95f;
constexpr float kBurstSeconds = 0.5f;
constexpr int kMinute = 60;

Ref<Text> TimerText() {
    const auto& texts = UIInformationManager::instance;
    return texts ? texts->m_TimerText : nullptr;
}

void ShowOutOfTime(bool on) {
    if (const auto& texts = UIInformationManager::instance) Switch(texts->m_OutOfTime, on);
}

} // namespace

void FPSPlayer::TogglePause() {
    const bool running = Time::Scale() > 0;
    if (running) pausedTime = 0;
    if (!InputComponent->pausePress) return;
    if (running) {
        pausedTime = Time::Scale();
        Time::SetScale(0);
    } else {
        // If something other than the pause key stopped the game, pausedTime is still 0 from the
        // last running frame, so the press leaves it stopped.
        Time::SetScale(pausedTime);
    }
}

void FPSPlayer::EaseTimeScale() {
    const float scale = Time::Scale();
    if (scale <= 0) return;
    if (InputComponent->bulletTimePress) SetBulletTime(!bulletTimeActive);
    // The pitch follows the scale, so this source's sounds drop in pitch as time slows.
    if (const auto source = Get<AudioSource>()) source->pitch = scale;

    const float step = kTimeScaleRate * Time::Delta();
    if (bulletTimeActive) {
        Time::SetScale(MoveTowards(scale, bulletTimeSpeed, step));
    } else {
        // From 0.95 up it jumps to 1 instead of creeping there; a scale above 1 is brought back to
        // 1 as well.
        Time::SetScale(scale < kNearlyFullSpeed ? MoveTowards(scale, 1, step) : 1);
    }
}

void FPSPlayer::SetBulletTime(bool on) {
    bulletTimeActive = on;
    if (const auto source = Get<AudioSource>())
        source->PlayClip(on ? enterBulletTimeFx : exitBulletTimeFx);
}

void FPSPlayer::Enterbullettime() {
    // When bullet time is already on, nothing happens and the sound is not played again.
    if (allowBulletTime && !bulletTimeActive) SetBulletTime(true);
}

void FPSPlayer::Exitbullettime() {
    SetBulletTime(false);
}

void FPSPlayer::SlowMo() {
    Start(BulletTimeBurst());
}

Routine FPSPlayer::BulletTimeBurst() {
    Enterbullettime();
    co_await Seconds(kBurstSeconds);
    // The player may have ended bullet time during the wait. Without this test the exit sound
    // would play a second time.
    if (bulletTimeActive) Exitbullettime();
}

Routine FPSPlayer::RunClock() {
    const Ref<TimeManager> goals = TimeManager::instance;
    if (!goals || SceneManagement::IsTutorial()) {
        m_CurrentMinutes = m_CurrentSeconds = countingDownMinutes = countingDownSeconds = 0;
        co_return;
    }
    // Level numbers start at 1 and the lists at 0. A level without an entry in both lists gets no
    // clock.
    const int level = SceneManagement::GetLevelNum() - 1;
    if (level < 0 ||
        level >= std::min(std::ssize(goals->m_MinutesToBeat), std::ssize(goals->m_SecondsToBeat)))
        co_return;

    goals->m_LevelIndex = level;
    m_CurrentMinutes = m_CurrentSeconds = 0;
    countingDownMinutes = goals->m_MinutesToBeat[level];
    countingDownSeconds = goals->m_SecondsToBeat[level];
    if (const auto timer = TimerText()) timer->color = Color::white;
    ShowOutOfTime(false);

    // Counting from the start keeps the frames' lengths from adding up to a drift.
    for (double tick = Time::PreciseNow() + 1;; ++tick) {
        // If one tick comes 0.02 s late, the next wait is only 0.98 s.
        co_await Seconds(static_cast<float>(tick - Time::PreciseNow()));
        TickClock();
    }
}

void FPSPlayer::TickClock() {
    // At 1:59 this gives 120, which becomes 2:00.
    const int spent = m_CurrentMinutes * kMinute + m_CurrentSeconds + 1;
    m_CurrentMinutes = spent / kMinute;
    m_CurrentSeconds = spent % kMinute;

    // From 0:01 this gives 0 and the out-of-time sign appears. The next tick gives -1 and turns
    // the timer red. The stored time is held at 0:00, so later ticks give -1 again and the sign is
    // not switched on anew.
    const int left = countingDownMinutes * kMinute + countingDownSeconds - 1;
    countingDownMinutes = std::max(left, 0) / kMinute;
    countingDownSeconds = std::max(left, 0) % kMinute;

    const Ref<Text> timer = TimerText();
    if (!timer) return;
    if (left < 0) timer->color = Color::red;
    if (left == 0) ShowOutOfTime(true);
    timer->text = fmt::format("{}:{:02}", countingDownMinutes, countingDownSeconds);
}

void FPSPlayer::StopClock() {
    // Has to come before the routines stop: a burst cut off in its wait would never switch bullet
    // time off.
    if (bulletTimeActive) Exitbullettime();
    StopAllRoutines();
}

} // namespace cubeburst
