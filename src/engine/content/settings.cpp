/*
 * Keeps one process-wide map of settings, filled by Load from the settings document and then
 * overlaid with the override file. Load must run before Get or Set, since both accept only keys
 * that are already in the map.
 */
#include "engine/content/settings.h"

#include <fmt/core.h>

#include "engine/content/codec.h"
#include "engine/content/content.h"
#include "engine/content/formats.h"
#include "engine/core/text.h"
#include "engine/storage/data_folder.h"

namespace cubeburst {
namespace {

std::map<std::string, std::string, std::less<>> settings;

std::string& Require(std::string_view key, const Value& usedAt) {
    if (const auto found = settings.find(key); found != settings.end()) return found->second;
    std::vector<std::string_view> known;
    for (const auto& [name, value] : settings) known.push_back(name);
    usedAt.Fail(UnknownName("setting", key, known));
}

} // namespace

void Settings::Load(const std::filesystem::path& overrides) {
    settings = Decode<decltype(settings)>(Content::Read("settings"));
    if (overrides.empty()) return;

    const std::optional<std::string> text = ReadFile(overrides);
    if (!text) throw ContentError(fmt::format("{}: cannot be read", overrides.string()));
    const Value document = ParseYaml(*text, overrides.string());
    if (document.IsNull()) return;
    for (const auto& [key, value] : document.Members()) {
        // An override without a value sets the setting to an empty text.
        Require(key, value) = value.IsNull() ? "" : Decode<std::string>(value);
    }
}

// The reference points into the map: a later Set of the same key changes the text behind it, and
// another Load may leave it dangling.
const std::string& Settings::Get(std::string_view key) {
    return Require(key, {});
}

void Settings::Set(std::string_view key, std::string value) {
    Require(key, {}) = std::move(value);
}

} // namespace cubeburst
