#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace cubeburst {

/// Addresses, links, ids and keys: the texts in `content/settings.yaml`.
class Settings {
public:
    /// `overrides`, unless empty, names a file that replaces single keys. Throws a ContentError
    /// when that file cannot be read or names a key that the game does not have.
    static void Load(const std::filesystem::path& overrides);

    /// Throws when there is no such setting.
    static const std::string& Get(std::string_view key);
    static void Set(std::string_view key, std::string value);
};

} // namespace cubeburst
