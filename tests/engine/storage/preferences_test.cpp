/*
 * Checks how preferences reach the disk and come back: values are set, `DataFolder` writes them to
 * `preferences.json`, and the file or a fresh launch shows what was kept. Trouble comes from real
 * obstacles in the folder, from forked children that are killed or stop in the middle of a save,
 * and from two hooks. `replaceFault` is asked before the named calls of a write and can fail or
 * delay them, while `afterReplaceStep` is told of each step done. Both are shared with the code
 * that writes, so `replaceFault` is cleared only after waiting for the writes to end.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fstream>
#include <mutex>
#include <stop_token>
#include <thread>

#include "engine/content/formats.h"
#include "engine/storage/data_folder.h"
#include "support/process.h"
#include "support/scene_test.h"
#include "support/temporary_folder.h"

namespace cubeburst {
namespace {

using namespace std::chrono_literals;

class SavedPreferences : public SceneTest {
protected:
    // Waits first, so that the file is not read while a write is still on its way, and ignores
    // whether the write succeeded. A missing file reads as an empty object, while one that is no
    // JSON throws from `value()`.
    Value OnDisk() {
        DataFolder::WaitForWrites();
        return ParseJson(ReadFile(file).value_or("{}")).value();
    }

    // Other names are made from this path: `.new` is where a save puts its bytes first, and
    // `.damaged-1`, `.damaged-2` and so on are stores set aside.
    const std::filesystem::path file = dataFolder.path / "preferences.json";
};

TEST_F(SavedPreferences, SaveByThemselvesEvenInAPause) {
    // With the scale at 0 game time stands still, so the first save below cannot depend on it.
    // Nothing here calls `Save`: a step, the loss of focus and a restart each have to bring the
    // write about.
    Time::SetScale(0);
    Preferences::SetInt("cubes", 7);
    Step(1);
    EXPECT_EQ(OnDisk()["cubes"], Value(7));

    Preferences::SetFloat("look", 0.1f);
    game->engine.SetFocus(false);
    // The expected value is made from the double 0.1 and not from 0.1f, which widens to
    // 0.10000000149.
    EXPECT_EQ(OnDisk()["look"], Value(0.1));

    Preferences::SetString("day", "Monday");
    Restart();
    EXPECT_EQ(Preferences::GetString("day"), "Monday");
    EXPECT_EQ(Preferences::GetFloat("look"), 0.1f);
    // A value of another kind counts as missing: "day" holds "Monday", so the given default of -1
    // comes back.
    EXPECT_EQ(Preferences::GetInt("day", -1), -1);
}

/// Should the game be held up opening or reading a named pipe at `file` for 5 s, as it once was for
/// ever, opens the pipe's other end as well, so that the test goes on to fail rather than waits.
class PipeWatch {
public:
    explicit PipeWatch(std::filesystem::path file)
        : watch([this, file = std::move(file)](std::stop_token stop) {
              std::mutex mutex;
              std::unique_lock lock(mutex);
              const auto stopped = [&stop] { return stop.stop_requested(); };
              // Destroying the watch requests a stop, which wakes this wait at once, so a launch
              // that is not held up does not cost the 5 s. The wait answers what `stopped` says at
              // its end: true after a stop, false once the time has run out. The mutex guards
              // nothing and is there because the wait needs a lock.
              if (std::condition_variable_any().wait_for(lock, stop, 5s, stopped)) return;
              // Set before the pipe is opened, since opening it lets the launch go on and the test
              // then reads this flag.
              tripped = true;
              // Opening a pipe to write normally waits for a reader; with O_NONBLOCK it fails
              // instead if there is none. Closing it again gives a waiting reader the end of the
              // file.
              const int other = open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
              if (other >= 0) close(other);
          }) {}

    std::atomic<bool> tripped = false;

private:
    // Must stay the last member: the thread uses `tripped`, which is therefore made before it
    // starts and destroyed only after the jthread has stopped and joined it.
    std::jthread watch;
};

TEST_F(SavedPreferences, ADamagedFileOrOneThatIsNoFileIsSetAsideAndThePreviousOneUsed) {
    // Each restart saves what was set before it, so these two rounds leave 2 in the store and 1 in
    // its previous copy.
    for (const int cubes : {1, 2}) {
        Preferences::SetInt("cubes", cubes);
        Restart();
    }
    using Type = std::filesystem::file_type;
    std::vector<HostileFile> damages = {
        {"a cut-off store",
         [](const std::filesystem::path& to) { std::ofstream(to) << "{\"cubes\": "; },
         Type::regular, "is damaged"},
        {"a list", [](const std::filesystem::path& to) { std::ofstream(to) << "[]"; },
         Type::regular, "is damaged"},
    };
    // Added at the end, so that the two stores with known text come first and are the ones found
    // under `.damaged-1` and `.damaged-2` below.
    damages.insert(damages.end(), HostileFiles().begin(), HostileFiles().end());
    int number = 0;
    for (const HostileFile& damage : damages) {
        std::filesystem::remove(file);
        damage.place(file);
        {
            const PipeWatch watch(file);
            Restart();
            EXPECT_FALSE(watch.tripped) << damage.name << " held the launch up";
        }
        // The 1 can only come from the previous copy, as the store was removed and replaced by the
        // damage. That copy has to survive each round, since the next one expects 1 again.
        EXPECT_EQ(Preferences::GetInt("cubes"), 1) << damage.name;
        // What was set aside in earlier rounds stays in the folder, so the number goes up by one
        // with each damage.
        const std::filesystem::path aside = fmt::format("{}.damaged-{}", file.string(), ++number);
        EXPECT_EQ(std::filesystem::symlink_status(aside).type(), damage.type) << damage.name;
        const std::string said =
            fmt::format("{} {}: kept as {}", file.string(), damage.why, aside.string());
        const std::string log = ReadFile(dataFolder.path / "cubeburst.log").value();
        EXPECT_THAT(log, testing::HasSubstr(said)) << damage.name;
        // The first and the last place are the same only if the path is there once. The space
        // after it leaves out the longer path of the file set aside, which goes on with a dot.
        EXPECT_EQ(log.find(file.string() + " "), log.rfind(file.string() + " ")) << "told once";
        // The next round counts lines in the log, so those of this round must be gone.
        std::filesystem::remove(dataFolder.path / "cubeburst.log");
        Restart();
        EXPECT_EQ(OnDisk()["cubes"], Value(1)) << damage.name << ", saved again";
    }
    EXPECT_EQ(ReadFile(file.string() + ".damaged-1"), "{\"cubes\": ");
    EXPECT_EQ(ReadFile(file.string() + ".damaged-2"), "[]");
}

TEST_F(SavedPreferences, AStoreOfFiftyMegabytesStillLoads) {
    // The stream is a temporary, so the text is flushed and the file closed at the end of this
    // statement, before the restart reads it. `50 << 20` is 52,428,800 bytes.
    std::ofstream(file) << R"({"cubes": 3, "large": ")" << std::string(50 << 20, 'x') << "\"}";
    Restart();
    EXPECT_EQ(Preferences::GetInt("cubes"), 3);
    EXPECT_EQ(Preferences::GetString("large").size(), 50u << 20);
}

TEST_F(SavedPreferences, AFailedWriteIsReportedOnceAndTriedAgain) {
    // A directory under the name that a save first writes to makes it fail without any hook, for
    // as long as the directory is there.
    const std::filesystem::path obstacle = file.string() + ".new";
    std::filesystem::create_directory(obstacle);
    for (const int cubes : {1, 2}) {
        Preferences::SetInt("cubes", cubes);
        Preferences::Save();
        EXPECT_FALSE(DataFolder::WaitForWrites());
    }
    const std::string log = ReadFile(dataFolder.path / "cubeburst.log").value();
    EXPECT_THAT(log, testing::HasSubstr("Could not save"));
    // Two saves failed above, yet the first and last mention are the same one.
    EXPECT_EQ(log.find("Could not save"), log.rfind("Could not save"));

    std::filesystem::remove(obstacle);
    // There is no `Save` here: the wait inside `OnDisk` has to be enough for the 2 that failed
    // before to be written.
    EXPECT_EQ(OnDisk()["cubes"], Value(2));
}

TEST_F(SavedPreferences, AFailingCallOnTheWayIsAProblemAndNeverASave) {
    // Atomic, as the test changes it while the hook may be called by the writer.
    std::atomic<const char*> failing = nullptr;
    replaceFault = [&failing](std::string_view call) {
        // Read once into a local, so that the null check and the comparison see the same pointer
        // even if the test clears it in between. An answer of 0 lets the call go ahead; anything
        // else is the error it fails with.
        const char* failed = failing;
        return failed && call == failed ? EIO : 0;
    };
    const std::tuple<const char*, SaveProblem, int> cases[] = {
        // The call, what it makes of the save, and the cubes then on the disk.
        {"lock folder", SaveProblem::Failed, 1}, {"open", SaveProblem::Failed, 1},
        {"write", SaveProblem::Failed, 1},       {"sync", SaveProblem::Failed, 1},
        {"close", SaveProblem::Failed, 1},       {"rename", SaveProblem::Failed, 1},
        {"sync folder", SaveProblem::Failed, 2}, // there, but it might not outlive a power cut
        {"link", SaveProblem::None, 2},          // the previous copy is made of the bytes instead
    };
    // Each case starts from a 1 saved without faults, then saves a 2 with one call failing. The
    // number on the disk thus tells whether the failure came before the new file took the old
    // one's place.
    for (const auto& [call, problem, onDisk] : cases) {
        Preferences::SetInt("cubes", 1);
        Preferences::Save();
        ASSERT_TRUE(DataFolder::WaitForWrites()) << call;
        failing = call;
        Preferences::SetInt("cubes", 2);
        Preferences::Save();
        EXPECT_EQ(DataFolder::WaitForWrites(), problem == SaveProblem::None) << call;
        EXPECT_EQ(Preferences::Problem(), problem) << call;
        // Reads the file directly, to see what this one save left behind before the fault is
        // lifted.
        EXPECT_EQ(ParseJson(ReadFile(file).value()).value()["cubes"], Value(onDisk)) << call;
        failing = nullptr;
        // The fault is gone but nothing is set or saved anew, so the 2 arrives only if the store
        // still knows it has something to write. After "sync folder" it was there already, and
        // what has to clear is the problem checked next.
        EXPECT_EQ(OnDisk()["cubes"], Value(2)) << call << ", tried again";
        EXPECT_EQ(Preferences::Problem(), SaveProblem::None) << call;
    }
    replaceFault = nullptr; // with nothing waiting to be written
}

/// A disk that does not answer: the writer's next write waits until `Answer`.
class StuckDisk {
public:
    // Only the call named "write" waits; the others pass at once. The answer is 0 in each case, so
    // a write that was held back then goes through as usual.
    StuckDisk() {
        replaceFault = [this](std::string_view call) {
            std::unique_lock lock(mutex);
            if (call == "write") answered.wait(lock, [this] { return isAnswering; });
            return 0;
        };
    }
    // The hook holds `this`, so a copy would leave it pointing at the first object.
    StuckDisk(const StuckDisk&) = delete;
    StuckDisk& operator=(const StuckDisk&) = delete;
    // The order matters: without the answer first, the wait would be for a writer that is itself
    // waiting here, and the hook uses the mutex and the condition, so it goes before they do.
    ~StuckDisk() {
        Answer();
        DataFolder::WaitForWrites();
        replaceFault = nullptr; // with the writer at rest
    }

    void Answer() {
        {
            const std::lock_guard lock(mutex);
            // Stays true from here on, so later writes find the condition met and do not wait.
            isAnswering = true;
        }
        answered.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable answered;
    bool isAnswering = false;
};

TEST_F(SavedPreferences, FoldTogetherWhileAWriteHangsAndReachTheDiskOnceItEnds) {
    Preferences::SetInt("kept", 1);
    OnDisk();
    // Optional, so that the test can end the hang by `reset` halfway through; made in place
    // because it can be neither copied nor moved.
    std::optional<StuckDisk> disk(std::in_place);
    // The saves pile up behind a write that does not end. At 500 everything goes, "kept" and the
    // levels included; the saves from 501 on set all seven levels again, as `save % 7` runs from 0
    // to 6. "gone" lives from 600 to 900 only.
    for (int save = 1; save <= 1000; ++save) {
        Preferences::SetInt("cubes", save);
        Preferences::SetString(fmt::format("level{}", save % 7), std::string(1000, 'a'));
        if (save == 500) Preferences::DeleteAll();
        if (save == 600) Preferences::SetInt("gone", 1);
        if (save == 900) Preferences::DeleteKey("gone");
        Preferences::Save();
    }
    Preferences::SetInt("cubes", 1001); // and not saved yet
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(DataFolder::FinishWrites());
    // Giving up has to come from the writer's own limit; the extra second allows for a slow
    // machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, DataFolder::kLongestWrite + 1s);
    EXPECT_EQ(Preferences::Problem(), SaveProblem::Hung);
    EXPECT_THAT(DataFolder::Unwritten(), testing::Contains("preferences.json"));
    // Reading answers from memory, with the latest changes, although none of them is on the disk
    // yet.
    EXPECT_EQ(Preferences::GetInt("cubes"), 1001);
    EXPECT_FALSE(Preferences::HasKey("kept")) << "as everything was deleted";
    EXPECT_FALSE(Preferences::HasKey("gone"));
    EXPECT_EQ(Preferences::GetString("level3").size(), 1000u);

    // Answers for the disk and waits for the writes, so the save after it runs without the hook.
    disk.reset();
    Preferences::Save();
    const Value saved = OnDisk();
    EXPECT_EQ(saved["cubes"], Value(1001));
    // One "cubes" and "level0" to "level6" make 8; "kept" or "gone" coming back from an older save
    // would make it more.
    EXPECT_EQ(saved.Members().size(), 8u) << "the cubes and seven levels";
    EXPECT_EQ(Preferences::Problem(), SaveProblem::None);
}

TEST_F(SavedPreferences, AreHeldUpByALockOnTheFolderAndSavedOnceItIsLetGo) {
    // Holds the lock on the folder as another program would, until `reset` below.
    std::optional<HeldFolder> otherProgram(std::in_place, dataFolder.path);
    const auto start = std::chrono::steady_clock::now();
    Preferences::SetInt("cubes", 1);
    Preferences::Save();
    EXPECT_FALSE(DataFolder::FinishWrites());
    EXPECT_EQ(Preferences::Problem(), SaveProblem::Hung);
    EXPECT_THAT(DataFolder::Unwritten(), testing::Contains("preferences.json"));
    // No write was left to wait for the lock, so the folder is this program's again when it opens
    // the folder anew, and none of it waited.
    Restart();
    // Covers the failed finish and the restart together, so neither may sit out the longest write.
    EXPECT_LT(std::chrono::steady_clock::now() - start, DataFolder::kLongestWrite);
    EXPECT_TRUE(DataFolder::IsOurs());
    Preferences::SetInt("cubes", 2);
    Preferences::Save();
    EXPECT_FALSE(DataFolder::WaitForWrites());

    // Once the lock is let go, the write is tried again by itself.
    otherProgram.reset();
    const auto letGo = std::chrono::steady_clock::now();
    // Only looks, and does not call `WaitForWrites`, which could itself bring the write about. The
    // 10 s keep a write that never comes from holding the test up for ever.
    while (!DataFolder::Unwritten().empty() && std::chrono::steady_clock::now() - letGo < 10s)
        std::this_thread::sleep_for(50ms);
    EXPECT_EQ(ParseJson(ReadFile(file).value_or("")), ParseJson(R"({"cubes": 2})"));
    EXPECT_EQ(Preferences::Problem(), SaveProblem::None);
    const std::string log = ReadFile(dataFolder.path / "cubeburst.log").value();
    EXPECT_THAT(log, testing::HasSubstr("is locked by another program"));
    EXPECT_THAT(log, testing::HasSubstr("Saving works again"));
}

/// Runs in a child process: saves a rising pair of numbers until it is killed, and tells the parent
/// of each save that is complete.
[[noreturn]] void SaveForEver(const EngineOptions& options, int pipe) {
    // Made after the fork, as a child gets only the thread that forked and not an engine's others.
    const Engine engine(options);
    // Goes on from what the last launch found, so the numbers keep rising over the rounds of a
    // test.
    for (int number = Preferences::GetInt("first") + 1;; ++number) {
        Preferences::SetInt("first", number);
        // Makes the file longer, so that there is more of a write for a kill to fall into.
        Preferences::SetString("padding", std::string(20'000, 'x'));
        Preferences::SetInt("second", number);
        Preferences::Save();
        // The number is sent only after its write has ended, so the disk holds at least the number
        // the parent last read. `_exit` leaves without running the exit handlers inherited from
        // the test.
        if (!DataFolder::WaitForWrites() || write(pipe, &number, sizeof number) < 0) _exit(1);
    }
}

TEST(KilledWhileSaving, AlwaysLeavesTheOldOrTheNewPreferences) {
    const TemporaryFolder data;
    const EngineOptions options{.contentFolder = FindContentFolder(), .dataFolder = data.path};
    // The fixed seed gives the same sequence of delays in each run.
    RandomStream random(1);
    for (int round = 0; round < Rounds(40); ++round) {
        std::array<int, 2> ends{};
        ASSERT_EQ(pipe(ends.data()), 0);
        const pid_t child = fork();
        if (child == 0) SaveForEver(options, ends[1]);
        // While the parent held this end open, the reading loop below would never come to the end
        // of the pipe.
        close(ends[1]);

        int saved = 0;
        // Waits for one complete save, so the kill cannot come before there is anything to lose.
        ASSERT_GT(read(ends[0], &saved, sizeof saved), 0);
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 4000)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // Takes what was sent before the kill. At the end of the pipe `saved` is left as it was,
        // and so holds the last number told.
        while (read(ends[0], &saved, sizeof saved) > 0) {
        }
        close(ends[0]);

        const Engine engine(options);
        // The child may die after a save is in place but before it tells of it: if 41 was the last
        // number told, the file holds 41 or 42.
        ASSERT_THAT(Preferences::GetInt("first"), testing::AnyOf(saved, saved + 1));
        // Both numbers were set before the same save, so a difference would mean a mixture of two.
        ASSERT_EQ(Preferences::GetInt("second"), Preferences::GetInt("first"));
    }
    EXPECT_FALSE(std::filesystem::exists(data.path / "preferences.json.damaged-1"));
}

TEST(TwoCopiesOfTheGame, LeaveTheFolderToTheFirstAndNeverDamageItsSaves) {
    const TemporaryFolder data;
    const EngineOptions options{.contentFolder = FindContentFolder(), .dataFolder = data.path};
    std::array<int, 2> ends{};
    ASSERT_EQ(pipe(ends.data()), 0);
    const pid_t first = fork();
    if (first == 0) SaveForEver(options, ends[1]);
    close(ends[1]);
    int number = 0;
    ASSERT_GT(read(ends[0], &number, sizeof number), 0);

    // The second copy, started while the first plays, reads its saves and writes nothing.
    const pid_t second = fork();
    if (second == 0) {
        const Engine engine(options);
        const bool sawTheFirst = Preferences::GetInt("first") > 0;
        Preferences::SetInt("first", -1);
        Preferences::SetInt("second", -1);
        Preferences::Save();
        // The refusal must show in all three ways: the wait fails, the folder is not this copy's,
        // and the problem says that it is in use.
        const bool refused = !DataFolder::WaitForWrites() && !DataFolder::IsOurs() &&
                             Preferences::Problem() == SaveProblem::InUse;
        // A failed expectation in the child would not reach the parent's test, so the outcome goes
        // through the exit status.
        _exit(sawTheFirst && refused ? 0 : 1);
    }
    int status = -1;
    waitpid(second, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int saves = 0; saves < 20 && read(ends[0], &number, sizeof number) > 0; ++saves) {
        const std::optional<Value> saved =
            ParseJson(ReadFile(data.path / "preferences.json").value());
        ASSERT_TRUE(saved);
        // The first copy goes on saving while this reads, so the file may be ahead of the number
        // told but never behind it. A -1 from the second copy would fail here.
        EXPECT_GE((*saved)["first"].AsInt(), number);
    }
    // 0 means the child still runs; had one of its saves failed, it would have left by itself and
    // its pid would come back.
    EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "a save of the first failed";
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    close(ends[0]);

    // Once the first is gone, a new copy has the folder, and all of the first's progress.
    const Engine engine(options);
    EXPECT_TRUE(DataFolder::IsOurs());
    EXPECT_GE(Preferences::GetInt("first"), number);
}

/// Saves "cubes" as 1, 2 and 3 in a child process, which stops dead after the given step of the
/// last save. Answers what a launch then finds in the preferences and in their previous copy.
std::pair<int, int> CubesAfterAStop(const std::filesystem::path& folder, std::string_view step) {
    const pid_t child = fork();
    if (child == 0) {
        const Engine engine({.contentFolder = FindContentFolder(), .dataFolder = folder});
        for (const int cubes : {1, 2, 3}) {
            // The hook is set only for the last save, so the first two run to their end and leave
            // 2 in the store and 1 in the previous copy. `_exit` then ends the whole process at
            // that step, with nothing tidied up.
            if (cubes == 3) {
                afterReplaceStep = [step](std::string_view done) {
                    if (done == step) _exit(0);
                };
            }
            Preferences::SetInt("cubes", cubes);
            Preferences::Save();
            DataFolder::WaitForWrites();
        }
        // Reached only if the step never came, which the parent sees as a failure.
        _exit(1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << step;
    const auto cubesIn = [&](const char* name) {
        return ParseJson(ReadFile(folder / name).value_or("{}")).value_or(Value())["cubes"].AsInt();
    };
    return {cubesIn("preferences.json"), cubesIn("preferences.previous.json")};
}

TEST(KilledWhileSaving, BetweenAnyTwoStepsLosesNoCompleteSave) {
    // Each case names the last step done and the cubes then in the store and in the previous copy.
    // After "replaced" the third save is complete: 3, with 2 before it.
    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {"written", {2, 1}}, // the new file is whole beside the current one, which still counts
        {"kept", {2, 2}},    // the current one is also the previous one
        {"replaced", {3, 2}},
    };
    for (const auto& [step, found] : cases) {
        const TemporaryFolder data;
        EXPECT_EQ(CubesAfterAStop(data.path, step), found) << step;
        const Engine engine({.contentFolder = FindContentFolder(), .dataFolder = data.path});
        // After "written" a whole file with 3 lies beside the store, yet the launch has to answer
        // 2.
        EXPECT_EQ(Preferences::GetInt("cubes"), found.first) << step;
    }
}

TEST_F(SavedPreferences, AreWrittenThroughALinkOnlyToAFile) {
    const std::filesystem::path elsewhere = dataFolder.path / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    std::ofstream(elsewhere / "mine.json") << R"({"cubes": 1})";
    // The target is relative, and so is looked up from the folder that holds the link.
    std::filesystem::create_symlink("elsewhere/mine.json", file);
    Restart();
    EXPECT_EQ(Preferences::GetInt("cubes"), 1);
    Preferences::SetInt("cubes", 2);
    Preferences::Save();
    EXPECT_EQ(OnDisk()["cubes"], Value(2));
    // Replacing the file at the path would have put a plain file where the link was; the new bytes
    // have to go to its target instead.
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(ParseJson(ReadFile(elsewhere / "mine.json").value()).value()["cubes"], Value(2));

    // A link to what is no file, as a device would be, gives way itself, and that is left alone.
    std::filesystem::remove(file);
    HostileFiles()[0].place(elsewhere / "pipe");
    std::filesystem::create_symlink("elsewhere/pipe", file);
    Preferences::SetInt("cubes", 3);
    Preferences::Save();
    EXPECT_EQ(OnDisk()["cubes"], Value(3));
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_TRUE(std::filesystem::is_fifo(elsewhere / "pipe"));
}

TEST_F(SavedPreferences, AreMadeIntoAFileAwayFromTheFrameHoweverMuchTheyHold) {
    // Some 10 MB, which took a fifth of a second to make into a file.
    for (int key = 0; key < 100; ++key)
        Preferences::SetString(fmt::format("Key{}", key), std::string(100'000, 'x'));
    Preferences::Save();
    // The large first save is over before the timing starts, so each round measures only what one
    // changed key costs the caller.
    DataFolder::WaitForWrites();
    for (int change = 0; change < 3; ++change) {
        Preferences::SetInt("cubes", change);
        const auto start = std::chrono::steady_clock::now();
        Preferences::Save();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
        // A key that did not change stays readable while a save may still be under way.
        EXPECT_EQ(Preferences::GetString("Key7").size(), 100'000u);
    }
    Preferences::DeleteKey("Key7");
    Preferences::SetInt("cubes", 9);
    Preferences::Save();
    const Value saved = OnDisk();
    EXPECT_EQ(saved["cubes"], Value(9));
    // 100 keys and "cubes", less the deleted "Key7".
    EXPECT_EQ(saved.Members().size(), 100u);
    EXPECT_FALSE(Preferences::HasKey("Key7"));
}

TEST_F(SavedPreferences, KeepWhatChangesWhileASaveIsMade) {
    // The changes of each save are looked at on top of those before, until the whole is made.
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 1);
    Preferences::Save();
    Preferences::DeleteKey("a");
    Preferences::SetInt("b", 2);
    Preferences::Save();
    // The first save still holds a 1 for "a", so the later deletion has to hide it rather than let
    // the search fall through to it.
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("b"), 2);
    // Hides everything from the saves before it, while "c", set afterwards, stays.
    Preferences::DeleteAll();
    Preferences::SetInt("c", 3);
    Preferences::Save();
    EXPECT_EQ(Preferences::GetInt("b", -1), -1);
    EXPECT_FALSE(Preferences::HasKey("a"));
    // Compares the whole file, so a leftover "a" or "b" would show.
    EXPECT_EQ(OnDisk(), ParseJson(R"({"c": 3})"));
    EXPECT_EQ(Preferences::GetInt("c"), 3);
    Restart();
    EXPECT_EQ(Preferences::GetInt("c"), 3);
    EXPECT_FALSE(Preferences::HasKey("b"));
}

} // namespace
} // namespace cubeburst
