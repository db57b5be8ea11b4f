/*
 * Advances the clocks that the rest of Time reads from one shared state. BeginFrame() moves real
 * time and scaled game time; BeginPhysicsStep() then moves the physics clock towards game time by
 * one fixed step per call, returning false once no further step fits. A step lasts until
 * EndPhysicsStep(), and meanwhile Now() and Delta() answer for the step. The calendar is the
 * system's, or a chosen start plus real time.
 */
#include "engine/core/time.h"

#include <array>
#include <ctime>

#include "engine/core/math.h"

namespace cubeburst {

Time::State Time::state;

std::string_view LocalDate::WeekdayName() const {
    constexpr std::array<std::string_view, 7> kNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
    return kNames.at(weekday);
}

void Time::SetScale(float scale) {
    constexpr float kFastest = 100;
    // NaN and infinity leave the scale as it was, and a negative one becomes 0.
    if (std::isfinite(scale)) state.scale = Clamp(scale, 0.0f, kFastest);
}

float Time::PhysicsBlend() {
    // With game time at 1.03 and physics at 1.02, the frame lies 0.5 of a step further on.
    return Clamp01(static_cast<float>(state.now - state.physicsNow) / kPhysicsStep);
}

std::chrono::system_clock::time_point Time::WallClock() {
    using namespace std::chrono;
    if (!state.calendarStart) return system_clock::now();
    return *state.calendarStart + duration_cast<milliseconds>(duration<double>(state.real));
}

LocalDate Time::Today() {
    const std::time_t now = std::chrono::system_clock::to_time_t(WallClock());
    std::tm local{};
    localtime_r(&now, &local);
    // The C calendar counts years from 1900, and months and days of the year from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_yday + 1,
            local.tm_wday,        local.tm_hour,    local.tm_min,  local.tm_sec};
}

void Time::SetDate(std::chrono::year_month_day date) {
    using namespace std::chrono;
    std::tm noon{};
    noon.tm_year = static_cast<int>(date.year()) - 1900;
    noon.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    noon.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    noon.tm_hour = 12;
    // A negative value has mktime work out whether daylight saving applies on that day.
    noon.tm_isdst = -1;
    // WallClock() adds the real time again, so it is taken off here: 10 seconds after start-up the
    // stored start is 11:59:50.
    state.calendarStart = system_clock::from_time_t(std::mktime(&noon)) -
                          duration_cast<milliseconds>(duration<double>(state.real));
}

void Time::BeginFrame(double realSeconds) {
    constexpr float kSmoothing = 0.2f;
    // Only game time is capped. A frame of 0.5 seconds at scale 1 adds 0.5 to `real` but 0.1 to
    // `now`.
    const double gameSeconds = std::min<double>(realSeconds, kLongestFrame) * state.scale;
    ++state.frame;
    state.real += realSeconds;
    state.now += gameSeconds;
    state.realDelta = static_cast<float>(realSeconds);
    state.delta = static_cast<float>(gameSeconds);
    // On the first frame and after a pause there is no average to blend with, so the delta is
    // taken as it is. A pause sets the average to 0 at once.
    const bool steady = state.delta > 0 && state.smoothDelta > 0;
    state.smoothDelta = steady ? Lerp(state.smoothDelta, state.delta, kSmoothing) : state.delta;
}

bool Time::BeginPhysicsStep() {
    constexpr double kStep = 0.02; // kPhysicsStep, without the rounding of a float
    static_assert(static_cast<float>(kStep) == kPhysicsStep);
    // The small tolerance absorbs the rounding of repeated additions, which could otherwise put a
    // step that is due off to the next frame.
    if (state.physicsNow + kStep > state.now + 1e-9) return false;
    state.physicsNow += kStep;
    state.inPhysicsStep = true;
    return true;
}

} // namespace cubeburst
