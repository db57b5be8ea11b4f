#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace cubeburst {

/// A moment on the device's local calendar.
struct LocalDate {
    int year = 0;
    int month = 0;     // 1..12
    int day = 0;       // 1..31
    int dayOfYear = 0; // 1..366
    int weekday = 0;   // 0 is Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// In English, whatever the locale: the name is stored in saves.
    std::string_view WeekdayName() const;
};

/// The clocks, in seconds. They stand still within a frame, so that a run can be repeated exactly.
class Time {
public:
    static constexpr float kPhysicsStep = 0.02f;
    /// A longer frame slows the game down instead of making it jump.
    static constexpr float kLongestFrame = 0.1f;

    /// Game time, which follows the time scale. Inside a physics step it is that step's time.
    static float Now() { return static_cast<float>(PreciseNow()); }
    static double PreciseNow() { return state.inPhysicsStep ? state.physicsNow : state.now; }
    /// Game time that this frame covers; inside a physics step, the length of the step.
    static float Delta() { return state.inPhysicsStep ? kPhysicsStep : state.delta; }
    /// Delta() averaged over the last few frames; 0 while the game is paused.
    static float SmoothDelta() { return state.smoothDelta; }
    static float SinceSceneLoad() { return static_cast<float>(state.now - state.sceneStart); }

    /// Time since start-up, whatever the time scale.
    static float Real() { return static_cast<float>(state.real); }
    static double PreciseReal() { return state.real; }
    static float RealDelta() { return state.realDelta; }
    static int Frame() { return state.frame; }

    /// 0 pauses the game. A change takes effect with the next frame.
    static float Scale() { return state.scale; }
    static void SetScale(float scale);

    static int TargetFrameRate() { return state.targetFrameRate; }
    static void SetTargetFrameRate(int rate) { state.targetFrameRate = rate; }

    static bool InPhysicsStep() { return state.inPhysicsStep; }
    /// How far this frame lies between the last physics step and the next, 0..1.
    static float PhysicsBlend();

    static std::chrono::system_clock::time_point WallClock();
    static LocalDate Today();
    /// Replaces the device's calendar by one that reads noon of that day now.
    static void SetDate(std::chrono::year_month_day date);

private:
    friend class Engine;
    friend class Scenes;

    static void BeginFrame(double realSeconds);
    static bool BeginPhysicsStep();
    static void EndPhysicsStep() { state.inPhysicsStep = false; }

    struct State {
        double now = 0;
        double physicsNow = 0;
        double real = 0;
        double sceneStart = 0;
        float delta = 0;
        float smoothDelta = 0;
        float realDelta = 0;
        float scale = 1;
        int frame = 0;
        int targetFrameRate = 60;
        bool inPhysicsStep = false;
        std::optional<std::chrono::system_clock::time_point> calendarStart;
    };
    static State state;
};

} // namespace cubeburst
