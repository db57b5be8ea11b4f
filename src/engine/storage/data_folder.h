#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cubeburst {

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

/// Replaces a file by write, sync and rename, so that it is always whole. With a `backup` path the
/// replaced file is kept there. Blocks, and throws std::system_error on failure.
void ReplaceFile(const std::filesystem::path& file, std::string_view bytes,
                 const std::filesystem::path& backup = {});

/// The folder that holds saves, caches and the log. Writes happen on a thread of their own, so they
/// cost no frame; one that fails is logged once and tried again until it works.
class DataFolder {
public:
    /// `$XDG_DATA_HOME/cubeburst`.
    static std::filesystem::path DefaultPath();

    static void Open(const std::filesystem::path& folder);
    /// Gives every waiting write one more try.
    static void Close();
    static const std::filesystem::path& Path();

    /// Sees earlier writes, even those that have not reached the disk.
    static std::optional<std::string> Read(const std::string& name);
    /// With a `backupName` the replaced file is kept under that name.
    static void Write(const std::string& name, std::string bytes, std::string backupName = {});
    /// Blocks until every write has been tried; false when one of them failed.
    static bool WaitForWrites();
};

} // namespace cubeburst
