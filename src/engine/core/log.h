#pragma once

#include <filesystem>
#include <string_view>

#include <fmt/core.h>

/// The log goes to a file in the data folder, never to the terminal. Any thread may write to it.
namespace cubeburst::Log {

enum class Level { Debug, Info, Warning, Error };

/// Debug lines are kept only when `verbose` is set. While the file cannot be written, or is no file
/// but a named pipe or a device, lines are lost, but errors go to the terminal, and the file is
/// tried again every second. With no file at all, only the errors are kept, on the terminal.
void Open(const std::filesystem::path& file, bool verbose);
void Close();
bool IsVerbose();
void Write(Level level, std::string_view line);

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    if (IsVerbose()) Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

} // namespace cubeburst::Log
