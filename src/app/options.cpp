/*
 * Turns the command line into game options, and finds the content folder that goes with the
 * program. Defaults for both folders go in first, then the parser calls a small reader for each
 * text option it meets. The readers for size, date and data folder throw a CLI::ValidationError on
 * bad input, which ends in the same handler as the parser's own errors: one line on stderr and
 * status 2.
 */
#include "app/options.h"

#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "engine/core/text.h"
#include "engine/storage/data_folder.h"

namespace cubeburst {
namespace {

/// The numbers of a text such as "1280x720", or none when it does not hold exactly that many.
std::vector<int> Numbers(std::string_view text, char separator, std::size_t count) {
    std::vector<int> numbers;
    // A piece that is no number becomes 0, which the range check refuses: "1280xabc" gives 1280
    // and 0, and so an empty answer.
    for (const std::string_view piece : Split(text, separator))
        numbers.push_back(ParseInt(piece).value_or(0));
    const auto inRange = [](int number) { return number >= 1 && number <= 9999; };
    return numbers.size() == count && std::ranges::all_of(numbers, inRange) ? numbers
                                                                            : std::vector<int>();
}

IVec2 ParseSize(const std::string& text) {
    const std::vector<int> sides = Numbers(text, 'x', 2);
    // Empty is the one sign of failure. Past this check there are exactly two sides, each from 1
    // to 9999.
    if (sides.empty()) throw CLI::ValidationError("--size", "expected a size such as 1280x720");
    return {sides[0], sides[1]};
}

std::chrono::year_month_day ParseDate(const std::string& text) {
    // The limits come before the conversion because chrono's month and day need only hold values
    // up to 255. A month of 257 could otherwise turn into some other month and pass ok().
    if (const std::vector<int> parts = Numbers(text, '-', 3);
        !parts.empty() && parts[1] <= 12 && parts[2] <= 31) {
        const std::chrono::year_month_day date = std::chrono::year(parts[0]) / parts[1] / parts[2];
        // Refuses days that the month lacks: 2027-02-30 passes the limits above, fails here and
        // falls through to the throw.
        if (date.ok()) return date;
    }
    throw CLI::ValidationError("--date", "expected a date such as 2027-03-14");
}

/// A folder that can be made and written, for the saves.
std::filesystem::path UsableFolder(const std::string& text) {
    if (text.empty()) throw CLI::ValidationError("--data-dir", "expected a folder");
    const std::filesystem::path folder(text);
    // Carried through the steps below. Each runs only while it is clear, so a later step cannot
    // cover up an earlier failure.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && !std::filesystem::is_directory(folder, error))
        error = make_error_code(std::errc::not_a_directory);
    if (!error) {
        // The lock file is made in any case, and tells whether the folder takes new files.
        const int file =
            open((folder / DataFolder::kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // The file is opened without O_EXCL or O_TRUNC, so one that is already there is accepted
        // and keeps its contents.
        if (file < 0) error = std::error_code(errno, std::generic_category());
        if (file >= 0) close(file);
    }
    if (error)
        throw CLI::ValidationError("--data-dir", fmt::format("{}: {}", text, error.message()));
    return folder;
}

} // namespace

// Searches from the program's own folder, not the working directory, and takes the first place
// that holds settings.yaml. For a program in /usr/bin the first place tried is
// /usr/share/cubeburst/content.
std::filesystem::path FindContentFolder() {
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path();
    for (const char* place : {"../share/cubeburst/content", "../content", "../../content"}) {
        if (std::filesystem::exists(program / place / "settings.yaml"))
            return (program / place).lexically_normal();
    }
    // This last resort is relative to the working directory, and is not checked.
    return "content";
}

std::optional<int> ParseCommandLine(int argc, const char* const* argv, GameOptions& options) {
    EngineOptions& engine = options.engine;
    engine.contentFolder = FindContentFolder();
    engine.dataFolder = DataFolder::DefaultPath();

    CLI::App app("Cubeburst, a blocky first-person shooter");
    // The reader runs during app.parse, so whatever it captures by reference must live until then.
    const auto addText = [&app](const char* name, const char* placeholder, const char* help,
                                const std::function<void(const std::string&)>& read) {
        app.add_option_function<std::string>(name, read, help)->type_name(placeholder);
    };
    app.set_version_flag("--version", "Cubeburst " CUBEBURST_VERSION);
    app.add_flag("--fullscreen", options.fullScreen, "Fill the screen (Alt+Enter switches)");
    addText("--size", "WxH", "Size of the window",
            [&](const auto& text) { engine.screenSize = ParseSize(text); });
    app.add_flag("--touch", options.touch, "Play with the on-screen controls");
    addText("--data-dir", "DIR", "Where saves and the log are kept",
            [&](const auto& text) { engine.dataFolder = UsableFolder(text); });
    addText("--settings", "FILE", "Settings that replace the built-in ones",
            [&](const auto& text) { engine.settingsFile = text; });
    // The name is not checked here. Game::Launch throws when no scene has it, and main then exits
    // with 2 as well.
    addText("--scene", "NAME", "Start in this scene",
            [&](const auto& text) { options.scene = text; });
    app.add_option("--seed", engine.seed, "Seed of the random numbers")->type_name("N");
    addText("--date", "YYYY-MM-DD", "Pretend that it is this day",
            [&](const auto& text) { engine.date = ParseDate(text); });
    app.add_flag("--tester", options.tester, "Add the tester panel (F9) and let the bot play");
    app.add_flag("--verbose", engine.verbose, "Write debug lines to the log");

    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& request) {
        // Prints the help or the version that was asked for, and gives the status for it.
        return app.exit(request);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "cubeburst: {}\n", error.what());
        return 2;
    }
}

} // namespace cubeburst
