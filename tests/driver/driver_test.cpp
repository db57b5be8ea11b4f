/*
 * Checks the driver at two levels. In-process tests hand command lines straight to a driver inside
 * the test scene, while the program tests run the built executable, write to its standard input
 * and read its answers, exit status and standard error. The last two hold a lock on the data
 * folder, so that preference changes keep waiting to be saved while the driver goes on answering.
 */
#include "engine/content/formats.h"
#include "engine/storage/data_folder.h"
#include "frame/ui/save_notice.h"
#include "support/probe.h"
#include "support/process.h"

namespace cubeburst {
namespace {

using DriverCommands = SceneTest;

TEST_F(DriverCommands, ReachFieldsAndOperationsByName) {
    // The object starts inactive and its component is an EarlyProbe, so the lookup has to include
    // switched-off objects and accept the class asked for as Probe.
    Load("[{name: Top, children: [{name: The One, active: false, components: [{EarlyProbe: {other: "
         ".}}]}]}]");
    const Value found = Drive("find Probe")["objects"].At(0);
    EXPECT_EQ(found["path"], Value("Top/The One"));
    EXPECT_EQ(found["active"], Value(false));
    const int id = found["id"].AsInt();

    Drive(fmt::format("set {} Probe tuning.mood \"Angry\"", id));
    Drive(fmt::format("send {} Hit 2.5", id));
    Drive(fmt::format("place {} 1 2 3", id));
    EXPECT_EQ(Drive(fmt::format("get {} Probe tuning.mood", id))["value"], Value("Angry"));
    EXPECT_EQ(Drive(fmt::format("get {} Transform position.y", id))["value"], Value(2));
    // A field that refers to an object reads back as an id, which the next command can use
    // directly.
    const int other = Drive(fmt::format("get {} Probe other", id))["value"].AsInt();
    EXPECT_EQ(Drive(fmt::format("get {} Probe health", other))["value"], Value(98));

    // A key that was never stored answers null instead of failing.
    EXPECT_TRUE(Drive("pref \"a key\"")["value"].IsNull());
    Drive("pref \"a key\" \"two words\"");
    EXPECT_EQ(Preferences::GetString("a key"), "two words");

    // In order: an unknown command, a word where a number belongs, an unknown scene, an id with no
    // object, a misspelt field, an argument of the wrong type and a message that nothing takes.
    for (const std::string& wrong :
         {std::string("dance"), std::string("step soon"), std::string("load Nowhere"),
          std::string("get 9999 Probe health"), fmt::format("get {} Probe helth", id),
          fmt::format("send {} Hit \"hard\"", id), fmt::format("send {} Unheard", id)}) {
        EXPECT_EQ(driver->Execute(wrong)["ok"], Value(false)) << wrong;
    }
}

TEST(DriverProgram, AnswersEachLineAndKeepsTheSaves) {
    const TemporaryFolder data;
    const auto run = [&](std::string_view input) {
        // The input is printf's format inside single quotes, so it must hold neither a quote nor a
        // percent sign. The doubled backslash in the callers reaches printf as \n and becomes the
        // line break.
        return RunShell(fmt::format("printf '{}' | '{}' --data-dir '{}' --scene WorkshopLevel",
                                    input, BuiltProgram("cubeburst-drive").string(),
                                    data.path.string()));
    };
    // The second run is a new process on the same folder, so it can answer 5 only if the first one
    // wrote the preference before it ended.
    EXPECT_EQ(run("pref cubes 5\\nstep 0.1\\n").status, 0);
    EXPECT_EQ(run("pref cubes\\n").output, "{\"ok\":true,\"value\":5}\n");
}

/// The address sanitizer's settings for the driver, where it would hold back freed memory to catch
/// late uses, which would count as growth.
std::string SanitizerOptions() {
    const char* given = std::getenv("ASAN_OPTIONS");
    // Options already given stay in front, joined by a colon: "a=1" becomes
    // "a=1:quarantine_size_mb=0".
    return fmt::format("ASAN_OPTIONS={}{}quarantine_size_mb=0", given ? given : "",
                       given && *given ? ":" : "");
}

/// The driver on a data folder that another program holds a lock on, so that none of its writes
/// lands for as long as the test runs.
class DriverOnAHeldFolder : public testing::Test {
protected:
    /// Answers the answer's `ok`.
    bool Drive(std::string_view line) {
        driver.Send(line);
        return ParseJson(driver.ReadLine()).value_or(Value())["ok"] == Value(true);
    }

    std::string Errors() const { return ReadFile(errors.path / "stderr").value_or(""); }

    // The order matters: members are destroyed in reverse, so the driver ends before the lock is
    // released and before the folders go.
    const TemporaryFolder data;
    const TemporaryFolder errors;
    const HeldFolder held{data.path};
    RunningProgram driver{{BuiltProgram("cubeburst-drive").string(), "--data-dir",
                           data.path.string(), "--scene", "Menu"},
                          errors.path / "stderr",
                          {SanitizerOptions()}};
};

TEST_F(DriverOnAHeldFolder, HoldsNoMoreMemoryHoweverManySavesWait) {
    // One second of play first, so that memory taken while starting up is not counted as growth.
    ASSERT_TRUE(Drive("step 1"));
    const long before = driver.ResidentKilobytes();
    for (int save = 1; save <= 4000; ++save) {
        ASSERT_TRUE(Drive(fmt::format("pref cubes {}", save)));
        ASSERT_TRUE(Drive("step 0.6")); // past the gathering of changes, so that each one is saved
    }
    // Over 4000 saves, the limit leaves about 2.5 kilobytes for each, so keeping a little more
    // than that per waiting save fails the test.
    EXPECT_LT(driver.ResidentKilobytes() - before, 10'000) << "kilobytes more";
    driver.Send("pref cubes");
    EXPECT_EQ(ParseJson(driver.ReadLine()).value()["value"], Value(4000));
}

TEST_F(DriverOnAHeldFolder, EndsSoonAfterItsInputAndSaysWhatWasNotSaved) {
    ASSERT_TRUE(Drive("pref cubes 5"));
    ASSERT_TRUE(Drive("step 1"));
    driver.CloseInput();
    const std::optional<int> status = driver.WaitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "still running 5 s after its input ended";
    // The lost save alone has to turn the exit status into 1.
    EXPECT_EQ(*status, 1);
    EXPECT_THAT(Errors(), testing::HasSubstr(fmt::format("cubeburst-drive: {}",
                                                         SaveNotice::TextOf(SaveProblem::Hung))));
    EXPECT_THAT(Errors(), testing::HasSubstr("preferences.json"));
}

} // namespace
} // namespace cubeburst
