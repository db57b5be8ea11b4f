#include <gmock/gmock.h>

#include <thread>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "support/temporary_folder.h"

namespace cubeburst {
namespace {

TEST(TheLog, WritesAgainOnceTheFileCanBeWritten) {
    // A folder in the file's place cannot be opened; on a full disk every line fails; a named pipe
    // would hold the program up until something read it.
    const std::pair<const char*, std::function<void(const std::filesystem::path&)>> obstacles[] = {
        {"a folder", [](const auto& file) { std::filesystem::create_directory(file); }},
        {"a full disk",
         [](const auto& file) { std::filesystem::create_symlink("/dev/full", file); }},
        {"a named pipe", [](const auto& file) { HostileFiles()[0].place(file); }},
    };
    for (const auto& [name, block] : obstacles) {
        const TemporaryFolder folder;
        const std::filesystem::path file = folder.path / "game.log";
        block(file);
        Log::Open(file, false);
        Log::Info("lost");
        std::filesystem::remove(file);
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        Log::Info("kept");
        Log::Close();
        const std::string written = ReadFile(file).value_or("");
        EXPECT_THAT(written, testing::HasSubstr("kept")) << name;
        EXPECT_THAT(written, testing::Not(testing::HasSubstr("lost"))) << name;
    }
}

} // namespace
} // namespace cubeburst
