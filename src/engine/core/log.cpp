#include "engine/core/log.h"

#include <atomic>
#include <memory>

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>

namespace cubeburst::Log {
namespace {

constexpr std::size_t kLargestFile = 4 << 20;
constexpr std::size_t kOldFilesKept = 1;

std::atomic<std::shared_ptr<spdlog::logger>> current;
std::atomic<bool> keepDebugLines = false;
std::atomic<bool> unwritable = false;

} // namespace

void Open(const std::filesystem::path& file, bool verbose) {
    keepDebugLines = verbose;
    unwritable = false;
    try {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            file.string(), kLargestFile, kOldFilesKept);
        auto logger = std::make_shared<spdlog::logger>("cubeburst", std::move(sink));
        logger->set_pattern("%Y-%m-%d %T.%e %-7l %v");
        logger->set_level(spdlog::level::debug);
        logger->flush_on(spdlog::level::info);
        logger->set_error_handler([](const std::string&) { unwritable = true; });
        current = std::move(logger);
    } catch (const spdlog::spdlog_ex&) {
        Close();
        unwritable = true;
    }
}

void Close() {
    current.store(nullptr);
}

bool IsVerbose() {
    return keepDebugLines;
}

void Write(Level level, std::string_view line) {
    constexpr std::array kLevels{spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                 spdlog::level::err};
    if (const auto logger = current.load())
        logger->log(kLevels[static_cast<std::size_t>(level)], line);
    // The player must still hear that nothing is being saved.
    if (level == Level::Error && unwritable) fmt::print(stderr, "cubeburst: {}\n", line);
}

} // namespace cubeburst::Log
