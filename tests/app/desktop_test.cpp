/*
 * Runs the built programs as separate processes through the shell, mostly on a virtual X display,
 * and judges them by exit status, output, log and saved files. Command() composes the command
 * line, and OnDisplay() wraps a script round it and filters the output. Everything a run writes
 * goes to a temporary folder, which is also the script's working directory, so scripts can name
 * the files there without a path.
 */
#include <fstream>

#include "engine/content/formats.h"
#include "engine/storage/data_folder.h"
#include "support/process.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

using testing::HasSubstr;

class Desktop : public testing::Test {
protected:
    // The null driver lets OpenAL run without a sound device. The result starts with a variable
    // assignment, so a test can put further assignments or an env call in front of it. The quotes
    // keep paths with spaces whole.
    std::string Command(std::string_view words) const {
        return fmt::format("ALSOFT_DRIVERS=null '{}' --data-dir '{}' {}",
                           BuiltProgram("cubeburst").string(), data.path.string(), words);
    }

    /// Runs a script on a display of its own, and keeps what it says without the display's own
    /// remarks, which a busy machine brings out.
    ShellResult OnDisplay(const std::string& script, std::string_view screen = "1280x720") const {
        std::ofstream(data.path / "script") << script;
        // The display number depends on the process, so tests running side by side seldom try the
        // same one: process 7300 starts at 2400. With -a, xvfb-run moves on if the number is
        // taken. The timeout ends a script that hangs.
        ShellResult result = RunShell(
            fmt::format("cd '{}' && timeout 240 xvfb-run -a -n {} -s '-screen 0 {}x24' bash script",
                        data.path.string(), 100 + getpid() % 5000, screen));
        std::string said;
        for (const std::string_view line : Split(result.output, '\n')) {
            // Blank lines go too, and each kept line ends in one newline, so output of only such
            // remarks becomes an empty string.
            if (!line.empty() && !line.starts_with("xvfb-run:")) (said += line) += '\n';
        }
        result.output = said;
        return result;
    }

    TemporaryFolder data;
};

// In the script, until_saved repeats its action every half second until the saves contain the
// pattern, since input sent before the game is ready is lost. After 120 tries it kills the game
// and exits with 1.
TEST_F(Desktop, TheRealWindowTakesKeysAndClicksAndSavesOnClosing) {
    // A click opens the daily gift. Enter then presses Play, which leaves its mark in the saves.
    const ShellResult run = OnDisplay(Command("--scene Menu --size 1280x720 &") + R"(
        game=$!
        until_saved() { for _ in $(seq 120); do grep -qs "$1" preferences.json && return; "${@:2}"; sleep 0.5; done; kill $game; exit 1; }
        window=$(xdotool search --sync --name '^Cubeburst$')
        xdotool windowfocus --sync "$window" 2>/dev/null
        until_saved '"CubesPickup": [1-9]' xdotool mousemove 640 470 click 1
        until_saved '"FirstTimeLevel1"' xdotool key Return
        kill -TERM $game
        wait $game)");
    // The script ends with wait, so this is the game's own status. Zero means that it closed in an
    // orderly way on the signal; a process killed by SIGTERM would give 143.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "") << "a normal run prints nothing";
    // The log at its usual level holds what a player would send with a report: no false alarms.
    const std::string log = ReadFile(data.path / "cubeburst.log").value_or("");
    // An unreadable log counts as empty and fails here, whereas the check after it would pass.
    EXPECT_THAT(log, HasSubstr("Loaded scene Menu"));
    EXPECT_THAT(log, testing::Not(testing::AnyOf(HasSubstr("Fault"), HasSubstr(" error "))));
}

TEST_F(Desktop, AnXServerIsDrawnOnThroughGlxUnlessEglIsAskedFor) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "through GLX"}, {"SDL_VIDEO_X11_FORCE_EGL=1", "through EGL"}};
    for (const auto& [setting, expected] : cases) {
        // Both rounds share a folder, so a log left by the first would end the second's wait
        // before its game had written anything.
        std::filesystem::remove(data.path / "cubeburst.log");
        // The loop gives the game up to a minute to name its drawing interface and then stops it
        // either way; if the line never came, the log check below fails.
        const ShellResult run =
            OnDisplay(fmt::format("{} {} & game=$!\n"
                                  "for _ in $(seq 120); do grep -qs 'Drawing with' cubeburst.log "
                                  "&& break; sleep 0.5; done\n"
                                  "kill -TERM $game; wait $game",
                                  setting, Command("--scene Menu")));
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_THAT(ReadFile(data.path / "cubeburst.log").value_or(""), HasSubstr(expected))
            << setting;
    }
}

// The screen and the --size value differ on purpose, so each printed size tells which of the two
// was applied. The script's size function remembers the last size and waits for another, as the
// switch takes a moment.
TEST_F(Desktop, TheFullScreenIsFilledWithoutAWindowManagerAndLeftAgainWithAltEnter) {
    // With no window manager to do it, the window itself must take the screen's size, or the
    // screens would be laid out for the screen and cropped to the window.
    const ShellResult run = OnDisplay(Command("--scene Menu --fullscreen --size 1280x720 &") + R"(
        game=$!
        window=$(xdotool search --sync --name '^Cubeburst$')
        # The size once it differs from the last one seen, or after ten seconds the same again.
        size() {
            for _ in $(seq 50); do
                now=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
                [[ $now != "${last:-}" ]] && break
                sleep 0.2
            done
            last=$now
            echo "$now"
        }
        size
        xdotool key --window "$window" alt+Return
        size
        xdotool key --window "$window" alt+Return
        size
        kill -TERM $game
        wait $game)",
                                      "1920x1080");
    EXPECT_EQ(run.status, 0);
    // The requested size comes into force only when full screen is left, and the second Alt+Enter
    // returns to the whole screen.
    EXPECT_EQ(run.output, "1920x1080\n1280x720\n1920x1080\n");
}

TEST_F(Desktop, WhatCannotWorkGetsOneClearLine) {
    std::ofstream(data.path / "bad.yaml") << "probeURL: x\n";
    // All the programs run while this array is built, before the first check. Unsetting both
    // display variables is not enough for the no-display case, because a Wayland client would
    // still look for a default socket in XDG_RUNTIME_DIR.
    const std::pair<ShellResult, const char*> cases[] = {
        {RunShell(Command("--sideways")), "--sideways"},
        {RunShell(Command("--size huge")), "1280x720"},
        {RunShell("env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=/nowhere " + Command("")),
         "no display"},
        {RunShell("SDL_VIDEODRIVER=dummy " + Command("")), "OpenGL ES 3.0"},
        {OnDisplay(Command("--settings bad.yaml")), "bad.yaml:1: unknown setting"},
        {OnDisplay(Command("--scene Nowhere")), "no scene 'Nowhere'"},
    };
    for (const auto& [result, reason] : cases) {
        EXPECT_NE(result.status, 0) << reason;
        EXPECT_THAT(result.output, HasSubstr(reason));
        // One newline means one line: the reason alone, with no trace or usage text around it.
        EXPECT_EQ(std::ranges::count(result.output, '\n'), 1) << result.output;
    }
    EXPECT_THAT(RunShell(Command("--help")).output, HasSubstr("--fullscreen"));
    EXPECT_EQ(RunShell(Command("--version")).output, "Cubeburst " CUBEBURST_VERSION "\n");
}

TEST_F(Desktop, BothProgramsRefuseADataFolderThatCannotBeUsedInTheSameWay) {
    std::ofstream(data.path / "a file") << "x";
    // None of these can serve as a folder: an empty name, a path beneath a device, and an ordinary
    // file.
    for (const std::string& folder :
         std::vector<std::string>{"", "/dev/null/saves", (data.path / "a file").string()}) {
        for (const char* program : {"cubeburst", "cubeburst-drive"}) {
            // The piped command gives the driver program something to read, and the pipeline's
            // status is that of the program at its end.
            const ShellResult run =
                RunShell(fmt::format("cd '{}' && echo 'step 1' | '{}' --data-dir '{}'",
                                     data.path.string(), BuiltProgram(program).string(), folder));
            EXPECT_EQ(run.status, 2) << program << " " << folder;
            EXPECT_THAT(run.output, HasSubstr("--data-dir")) << program << " " << folder;
            EXPECT_EQ(std::ranges::count(run.output, '\n'), 1) << run.output;
        }
    }
    // The scripts ran inside this folder, so a log opened by a bare name after an empty --data-dir
    // would have landed here.
    EXPECT_FALSE(std::filesystem::exists(data.path / "cubeburst.log"));
}

} // namespace
} // namespace cubeburst
