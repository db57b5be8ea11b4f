#pragma once

#include <string>
#include <string_view>

#include "engine/content/value.h"
#include "engine/storage/data_folder.h"

namespace cubeburst {

/// The key-value store behind all saved progress, kept as `preferences.json` in the data folder. It
/// saves by itself shortly after a change. A value that does not fit the type asked for reads as
/// missing.
class Preferences {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});

    static void SetInt(std::string_view key, int value);
    /// A value that is not finite is stored as 0.
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// The stored value whatever its type; null when the key is missing.
    static Value Peek(std::string_view key);

    /// Starts writing any change now. Does not wait for the disk, nor make the file: that is done
    /// on the thread that writes.
    static void Save();
    /// What keeps the progress from being saved, as of the last try.
    static SaveProblem Problem();

private:
    friend class Engine;

    /// A damaged file, or one that is no file, is set aside and the previous one is used.
    static void Load();
    static void SaveWhenDue();
};

} // namespace cubeburst
