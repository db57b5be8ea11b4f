/*
 * Checks what the player is told when progress can't be saved, and that the files and the log
 * agree with it. One test makes the disk seem full and then frees it; the other starts a second
 * program on a folder already in use. Both change a preference, wait for the write to end and then
 * read the texts on the screen. The failure is made with a link to `/dev/full`, so the first test
 * needs a system that has that device.
 */
#include <fstream>

#include "engine/content/formats.h"
#include "engine/storage/data_folder.h"
#include "frame/ui/save_notice.h"
#include "support/process.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

class SaveNoticeTest : public SceneTest {
protected:
    // Asks the driver for the texts now shown, so the checks see what a player would and not the
    // notice's own state.
    std::vector<std::string> Texts() {
        const Value shown = Drive("texts")["texts"];
        std::vector<std::string> texts;
        for (const Value& text : shown.Items()) texts.push_back(text.AsText());
        return texts;
    }

    /// Has a change saved, and lets the notice see how that went.
    void SaveAChange(int cubes) {
        Preferences::SetInt("cubes", cubes);
        Preferences::Save();
        // The write must have ended before the frames are stepped; otherwise the notice could
        // still be looking at the outcome of an earlier save.
        DataFolder::WaitForWrites();
        StepFrames(2);
    }

    static std::string Said(SaveProblem problem) {
        return std::string(SaveNotice::TextOf(problem));
    }
};

TEST_F(SaveNoticeTest, AFullDiskIsShownUntilTheProgressIsSavedAgain) {
    Launch("Menu");
    const std::filesystem::path full = dataFolder.path / "preferences.json.new";
    std::filesystem::create_symlink("/dev/full", full); // where every write finds no room
    const Ref<Object> quit = Find("Quit Prompt");
    // Two failures in a row, so that the log check at the end can tell one message from one per
    // save.
    for (const int cubes : {1, 2}) {
        SaveAChange(cubes);
        EXPECT_THAT(Texts(), Contains(Said(SaveProblem::Full)));
        EXPECT_THAT(Texts(), Not(Contains(Said(SaveProblem::None))));
    }
    quit->SetActive(true); // which would promise that the progress is saved
    StepFrames(2);
    EXPECT_THAT(Texts(), Contains("Your latest progress could not be saved."));
    EXPECT_THAT(Texts(), Not(Contains("Your progress is saved.")));
    quit->SetActive(false);

    // Removes just the link, so the next save can write a real file under that name.
    std::filesystem::remove(full);
    SaveAChange(3);
    EXPECT_THAT(Texts(), Not(Contains(Said(SaveProblem::Full))));
    EXPECT_THAT(Texts(), Contains(Said(SaveProblem::None)));
    quit->SetActive(true);
    StepFrames(2);
    EXPECT_THAT(Texts(), Contains("Your progress is saved."));
    quit->SetActive(false);
    // The good news goes away by itself within five seconds.
    Step(5);
    EXPECT_THAT(Texts(), Not(Contains(Said(SaveProblem::None))));
    EXPECT_EQ(ParseJson(ReadFile(dataFolder.path / "preferences.json").value()).value()["cubes"],
              Value(3));
    const std::string log = ReadFile(dataFolder.path / "cubeburst.log").value();
    // The first and last places coincide, so the two failed saves left no second message.
    EXPECT_EQ(log.find("Could not save"), log.rfind("Could not save")) << "told once";
    EXPECT_THAT(log, HasSubstr("Saving works again"));
}

TEST_F(SaveNoticeTest, ASecondCopyOfTheGameSaysWhyItSavesNothingAndChangesNothing) {
    // This copy has to be running, and to have saved, before the other starts; that is what makes
    // the folder in use.
    Launch("Menu");
    SaveAChange(5);
    const std::string before = ReadFile(dataFolder.path / "preferences.json").value();

    // The driver is the second copy, on the same folder while this one plays.
    std::ofstream(dataFolder.path / "commands")
        << "step 1\npref cubes 90\npref Level1 3\nstep 2\ntexts\n";
    // The shell call returns when the second program has ended, so its output and status are
    // complete.
    const ShellResult second = RunShell(fmt::format(
        "'{}' --data-dir '{}' --scene Menu < '{}'", BuiltProgram("cubeburst-drive").string(),
        dataFolder.path.string(), (dataFolder.path / "commands").string()));
    EXPECT_EQ(second.status, 1);
    const std::string why = Said(SaveProblem::InUse);
    // The driver answers `texts` in JSON, so the message is looked for in its quoted and escaped
    // form.
    EXPECT_THAT(second.output, HasSubstr(ToJson(Value(why)))) << "on the screen";
    EXPECT_THAT(second.output, HasSubstr("cubeburst-drive: " + why + "\n")) << "and when it ends";
    // Neither `pref` command of the second copy may reach the file, which is compared byte for
    // byte.
    EXPECT_EQ(ReadFile(dataFolder.path / "preferences.json"), before);
    EXPECT_EQ(Preferences::GetInt("cubes"), 5);

    // The second copy's visit must not cost the first one its ability to save.
    SaveAChange(6);
    EXPECT_EQ(ParseJson(ReadFile(dataFolder.path / "preferences.json").value()).value()["cubes"],
              Value(6));
    EXPECT_THAT(Texts(), Not(Contains(why)));
}

} // namespace
} // namespace cubeburst
