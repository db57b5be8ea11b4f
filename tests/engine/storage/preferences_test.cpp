#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "engine/content/formats.h"
#include "engine/storage/data_folder.h"
#include "support/process.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

class SavedPreferences : public SceneTest {
protected:
    Value OnDisk() {
        DataFolder::WaitForWrites();
        return ParseJson(ReadFile(file).value_or("{}")).value();
    }

    const std::filesystem::path file = dataFolder.path / "preferences.json";
};

TEST_F(SavedPreferences, SaveByThemselvesEvenInAPause) {
    Time::SetScale(0);
    Preferences::SetInt("cubes", 7);
    Step(1);
    EXPECT_EQ(OnDisk()["cubes"], Value(7));

    Preferences::SetFloat("look", 0.1f);
    game->engine.SetFocus(false);
    EXPECT_EQ(OnDisk()["look"], Value(0.1));

    Preferences::SetString("day", "Monday");
    Restart();
    EXPECT_EQ(Preferences::GetString("day"), "Monday");
    EXPECT_EQ(Preferences::GetFloat("look"), 0.1f);
    EXPECT_EQ(Preferences::GetInt("day", -1), -1);
}

TEST_F(SavedPreferences, ADamagedFileIsKeptAndThePreviousOneUsed) {
    for (const int cubes : {1, 2}) {
        Preferences::SetInt("cubes", cubes);
        Restart();
    }
    for (const char* damage : {"{\"cubes\": ", "[]"}) {
        std::ofstream(file) << damage;
        Restart();
        EXPECT_EQ(Preferences::GetInt("cubes"), 1);
        Restart();
    }
    EXPECT_EQ(ReadFile(file.string() + ".damaged-1"), "{\"cubes\": ");
    EXPECT_EQ(ReadFile(file.string() + ".damaged-2"), "[]");
}

TEST_F(SavedPreferences, AFailedWriteIsReportedOnceAndTriedAgain) {
    const std::filesystem::path obstacle = file.string() + ".new";
    std::filesystem::create_directory(obstacle);
    for (const int cubes : {1, 2}) {
        Preferences::SetInt("cubes", cubes);
        Preferences::Save();
        EXPECT_FALSE(DataFolder::WaitForWrites());
    }
    const std::string log = ReadFile(dataFolder.path / "cubeburst.log").value();
    EXPECT_THAT(log, testing::HasSubstr("Could not save"));
    EXPECT_EQ(log.find("Could not save"), log.rfind("Could not save"));

    std::filesystem::remove(obstacle);
    EXPECT_EQ(OnDisk()["cubes"], Value(2));
}

/// Runs in a child process: saves a rising pair of numbers until it is killed, and tells the parent
/// of each save that is complete.
[[noreturn]] void SaveForEver(const EngineOptions& options, int pipe) {
    const Engine engine(options);
    for (int number = Preferences::GetInt("first") + 1;; ++number) {
        Preferences::SetInt("first", number);
        Preferences::SetString("padding", std::string(20'000, 'x'));
        Preferences::SetInt("second", number);
        Preferences::Save();
        if (!DataFolder::WaitForWrites() || write(pipe, &number, sizeof number) < 0) _exit(1);
    }
}

TEST(KilledWhileSaving, AlwaysLeavesTheOldOrTheNewPreferences) {
    const TemporaryFolder data;
    const EngineOptions options{.contentFolder = FindContentFolder(), .dataFolder = data.path};
    RandomStream random(1);
    for (int round = 0; round < Rounds(40); ++round) {
        std::array<int, 2> ends{};
        ASSERT_EQ(pipe(ends.data()), 0);
        const pid_t child = fork();
        if (child == 0) SaveForEver(options, ends[1]);
        close(ends[1]);

        int saved = 0;
        ASSERT_GT(read(ends[0], &saved, sizeof saved), 0);
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 4000)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        while (read(ends[0], &saved, sizeof saved) > 0) {
        }
        close(ends[0]);

        const Engine engine(options);
        ASSERT_THAT(Preferences::GetInt("first"), testing::AnyOf(saved, saved + 1));
        ASSERT_EQ(Preferences::GetInt("second"), Preferences::GetInt("first"));
    }
    EXPECT_FALSE(std::filesystem::exists(data.path / "preferences.json.damaged-1"));
}

TEST(TwoCopiesOfTheGame, NeverDamageTheirSharedSaves) {
    const TemporaryFolder data;
    std::array<int, 2> ends{};
    ASSERT_EQ(pipe(ends.data()), 0);
    std::array<pid_t, 2> copies{};
    for (pid_t& copy : copies) {
        copy = fork();
        if (copy == 0)
            SaveForEver({.contentFolder = FindContentFolder(), .dataFolder = data.path}, ends[1]);
    }
    close(ends[1]);
    for (int saves = 0, number = 0; saves < 60 && read(ends[0], &number, sizeof number) > 0;
         ++saves) {
        const std::optional<std::string> text = ReadFile(data.path / "preferences.json");
        EXPECT_TRUE(!text ||
                    ParseJson(*text)); // between the two renames there is only the previous one
    }
    for (const pid_t copy : copies) {
        EXPECT_EQ(waitpid(copy, nullptr, WNOHANG), 0) << "a save failed";
        kill(copy, SIGKILL);
        waitpid(copy, nullptr, 0);
    }
    close(ends[0]);
}

} // namespace
} // namespace cubeburst
