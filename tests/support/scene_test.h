#pragma once

#include <gmock/gmock.h>

#include "app/game.h"
#include "driver/driver.h"
#include "engine/prelude.h"
#include "support/temporary_folder.h"

namespace cubeburst {

/// The real game with all its systems and content, an empty data folder and no objects. A fault
/// fails the test.
class SceneTest : public testing::Test {
protected:
    SceneTest();
    ~SceneTest() override;

    /// Quits, and starts again with `options` on the same data folder, again with no objects.
    void Restart();
    /// Restarts as a launch does, persistent objects included, in the first scene or the one named.
    void Launch(const std::string& scene = {});

    /// Replaces the scene by one written in place: a whole scene file, or only its list of objects.
    /// Everything in it has had OnStart when this returns.
    void Load(std::string_view yaml, const std::string& sceneName = "Test");

    void Step(double seconds) { StepFrames(RoundToInt(seconds / Driver::kFrame)); }
    void StepFrames(int count = 1) { driver->StepFrames(count); }
    /// False when the time ran out first.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, double maxSeconds = 10);
    /// Runs a driver command, and throws when it is refused.
    Value Drive(std::string_view command);

    /// The object with that name or with a path that ends so, switched on or not. Throws when
    /// there is none.
    static Ref<Object> Find(std::string_view path);
    template <class T>
    static Ref<T> Find(std::string_view path) {
        return &*Find(path)->Get<T>();
    }

    /// For tests that provoke faults: the ones so far, which then no longer fail the test.
    static std::vector<std::string> TakeFaults();

    TemporaryFolder dataFolder;
    GameOptions options;
    std::optional<Game> game;
    std::optional<Driver> driver;

private:
    void Stop();
};

MATCHER_P2(IsNear, expected, tolerance, "") {
    return glm::length(arg - expected) <= tolerance;
}

void PrintTo(const Value& value, std::ostream* out);

} // namespace cubeburst

namespace glm {

template <length_t Length, class T>
void PrintTo(const vec<Length, T>& vector, std::ostream* out) {
    for (length_t axis = 0; axis < Length; ++axis) *out << (axis == 0 ? "(" : ", ") << vector[axis];
    *out << ")";
}

} // namespace glm
