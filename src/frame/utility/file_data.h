#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/codec.h"
#include "engine/content/formats.h"

namespace cubeburst {

/// A list as a JSON object whose one member is `Items`.
class JsonArray {
public:
    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint) {
        return cubeburst::ToJson(Value::MapOf({{"Items", Encode(array)}}), prettyPrint);
    }

    /// Throws a ContentError when the text is not such an object.
    template <class T>
    static std::vector<T> FromJson(std::string_view text) {
        return Decode<std::vector<T>>(ParseJson(text).value_or(Value())["Items"],
                                      {.ignoreUnknownKeys = true});
    }
};

/// Records kept as JSON files in one folder. A name that could lead out of the folder is refused
/// with std::invalid_argument, and a damaged file with a ContentError.
class FileData {
public:
    /// The folder of the saves, or else that of the game's content.
    explicit FileData(bool persistent);
    explicit FileData(std::filesystem::path folder) : folder(std::move(folder)) {}
    explicit FileData(const char* folder) : folder(folder) {} // or it would count as a flag
    FileData(std::string_view fileName, const std::filesystem::path& relativeFolder);

    const std::filesystem::path& FilePath() const { return folder; }
    std::filesystem::path PathFromName(std::string_view fileName) const;

    template <class T>
    void Save(std::string_view name, const T& value) const {
        Write(name, ToJson(Encode(value), true));
    }
    template <class T>
    void Save(std::string_view name, const std::vector<T>& array) const {
        Write(name, JsonArray::ToJson(array, true));
    }

    // Nothing when there is no such file.
    template <class T>
    std::optional<T> Load(std::string_view name) const {
        const std::optional<std::string> text = Read(name);
        if (!text) return std::nullopt;
        return Decode<T>(ParseJson(*text).value_or(Value()), {.ignoreUnknownKeys = true});
    }
    template <class T>
    std::optional<std::vector<T>> LoadArray(std::string_view name) const {
        const std::optional<std::string> text = Read(name);
        if (!text) return std::nullopt;
        return JsonArray::FromJson<T>(*text);
    }

private:
    void Write(std::string_view name, std::string_view text) const;
    std::optional<std::string> Read(std::string_view name) const;

    std::filesystem::path folder;
};

} // namespace cubeburst
