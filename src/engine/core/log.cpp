#include "engine/core/log.h"

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>

namespace cubeburst::Log {
namespace {

constexpr std::size_t kLargestFile = 4 << 20;
constexpr std::size_t kOldFilesKept = 1;

constexpr auto kRetryDelay = std::chrono::seconds(1);

std::atomic<std::shared_ptr<spdlog::logger>> current;
std::atomic<bool> keepDebugLines = false;
std::atomic<bool> unwritable = false;

std::mutex reopening;
std::filesystem::path openFile; // empty while closed
std::chrono::steady_clock::time_point nextTry;

/// With `reopening` held.
void OpenFile() {
    nextTry = std::chrono::steady_clock::now() + kRetryDelay;
    // A named pipe in the file's place would hold the game up until something read it, and a
    // device is no file either: neither is written.
    struct stat status {};
    const bool isNoFile = stat(openFile.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
    if (openFile.empty() || isNoFile) {
        current.store(nullptr);
        unwritable = true;
        return;
    }
    try {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            openFile.string(), kLargestFile, kOldFilesKept);
        auto logger = std::make_shared<spdlog::logger>("cubeburst", std::move(sink));
        logger->set_pattern("%Y-%m-%d %T.%e %-7l %v");
        logger->set_level(spdlog::level::debug);
        logger->flush_on(spdlog::level::info);
        logger->set_error_handler([](const std::string&) { unwritable = true; });
        current = std::move(logger);
        unwritable = false;
    } catch (const spdlog::spdlog_ex&) { // the lines are lost until the next try
        current.store(nullptr);
        unwritable = true;
    }
}

/// Once writing has failed, opens the file again now and then: the folder may be writable by now.
void Reopen() {
    const std::unique_lock lock(reopening, std::try_to_lock);
    if (lock && !openFile.empty() && std::chrono::steady_clock::now() >= nextTry) OpenFile();
}

} // namespace

void Open(const std::filesystem::path& file, bool verbose) {
    const std::lock_guard lock(reopening);
    keepDebugLines = verbose;
    openFile = file;
    OpenFile();
}

void Close() {
    const std::lock_guard lock(reopening);
    current.store(nullptr);
    openFile.clear();
}

bool IsVerbose() {
    return keepDebugLines;
}

void Write(Level level, std::string_view line) {
    constexpr std::array kLevels{spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                 spdlog::level::err};
    if (unwritable) Reopen();
    if (const auto logger = current.load())
        logger->log(kLevels[static_cast<std::size_t>(level)], line);
    // The player must still hear that nothing is being saved.
    if (level == Level::Error && unwritable) fmt::print(stderr, "cubeburst: {}\n", line);
}

} // namespace cubeburst::Log
