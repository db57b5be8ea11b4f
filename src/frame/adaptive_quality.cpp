/*
 * Steers the graphics quality by the measured frame rate. Each interval, AdaptQuality clears the
 * running mean that OnFrame feeds, waits, and lets Evaluate either step the level or count a calm
 * interval. Enough calm intervals switch the object off; QualitySwitch switches it on again when a
 * scene loads, and OnEnable then starts the loop afresh.
 */
#include "frame/adaptive_quality.h"

#include "engine/render/quality.h"
#include "engine/scene/scenes.h"
#include "engine/ui/text.h"
#include "frame/singleton_behaviour.h"

namespace cubeburst {
namespace {

// Counting from zero, the fourth calm interval passes this, which is 40 seconds at the default 10.
constexpr int kStableAbove = 3;
constexpr int kFlickeringAbove = 1;

void Report(const Ref<Text>& readOut, const std::string& line) {
    if (!Log::IsVerbose()) return;
    Log::Debug("{}", line);
    SetText(readOut, line);
}

} // namespace

COMPONENT(QualityManager) {
    FIELDS(TimeIntervalToAdaptQualitySettings, LowerFPSThreshold, UpperFPSThreshold, logText,
           logTextA);
    FIELDS(currentAverageFps, numberOfDataPoints, stability, flickering, lastMovementWasDown);
    OPERATIONS(UpdateCumulativeAverageFPS, AdaptQuality);
}

void QualityManager::OnEnable() {
    // A loop left running would clear the same average and step the level a second time.
    StopAllRoutines();
    Start(AdaptQuality());
}

void QualityManager::OnFrame() {
    // The real duration, or slow motion would pass for a fast machine.
    if (Time::Delta() > 0) UpdateCumulativeAverageFPS(1 / Time::RealDelta());
}

float QualityManager::UpdateCumulativeAverageFPS(float newFPS) {
    // Counted first, so the divisor is never zero and the first sample replaces the starting 0: 30
    // then 50 gives 30, then 30 + 20 / 2 = 40.
    ++numberOfDataPoints;
    currentAverageFps += (newFPS - currentAverageFps) / static_cast<float>(numberOfDataPoints);
    return currentAverageFps;
}

Routine QualityManager::AdaptQuality() {
    for (;;) {
        numberOfDataPoints = 0;
        currentAverageFps = 0;
        co_await Seconds(TimeIntervalToAdaptQualitySettings);
        Evaluate();
    }
}

void QualityManager::Evaluate() {
    Report(logTextA, fmt::format("Current Average Framerate is: {}", currentAverageFps));
    if (currentAverageFps < LowerFPSThreshold || currentAverageFps > UpperFPSThreshold) {
        // After false the component has removed itself, so nothing more may run on it.
        if (!Step(currentAverageFps < LowerFPSThreshold)) return;
    } else {
        ++stability;
    }
    // The count outlives the scene, so calm scenes before let a change settle this one.
    if (stability > kStableAbove) {
        Report(logText, "Framerate is stable now, disabling automatic adaptation on this scene.");
        object().SetActive(false);
    }
}

bool QualityManager::Step(bool down) {
    (down ? Quality::Decrease : Quality::Increase)();
    --stability;
    // The flag starts as false, so a first step down already counts as a change. Down, up, down
    // counts 1, 2, 3, and the second down ends adaptation on the level it has just lowered to.
    if (std::exchange(lastMovementWasDown, down) != down) ++flickering;

    const std::string level = NameOf(Quality::Level());
    Report(logText,
           (down ? "Reducing Quality Level, now " : "Increasing Quality Level, now ") + level);
    if (!down || flickering <= kFlickeringAbove) return true;
    Report(logText, fmt::format("Flickering detected, staying at {0} to stabilise.", level));
    DestroyComponent();
    return false;
}

COMPONENT(QualitySwitch) {
    FIELDS(manager);
}

void QualitySwitch::OnCreate() {
    KeepFirstCopy(instance, *this);
}

void QualitySwitch::OnEnable() {
    Scenes::Loaded().Add(*this, [this](const SceneInfo&, LoadMode) { Switch(manager, true); });
}

void QualitySwitch::OnStart() {
    if (!manager) manager = object().Child(0);
}

void QualitySwitch::OnDisable() {
    Scenes::Loaded().Remove(*this);
}

} // namespace cubeburst
