#include "engine/storage/preferences.h"

#include <cmath>
#include <map>

#include "engine/content/formats.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/data_folder.h"

namespace cubeburst {
namespace {

constexpr const char* kFile = "preferences.json";
constexpr const char* kPreviousFile = "preferences.previous.json";
constexpr double kSaveDelay = 0.5; // real seconds; gathers a burst of changes into one write

std::map<std::string, Value, std::less<>> values;
std::optional<double> changedAt;

void MarkChanged() {
    if (!changedAt) changedAt = Time::PreciseReal();
}

void Store(std::string_view key, Value value) {
    Value& stored = values[std::string(key)];
    if (stored.GetKind() == value.GetKind() && stored == value) return;
    stored = std::move(value);
    MarkChanged();
}

void SetAside(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path aside;
    for (int number = 1; aside.empty() || std::filesystem::exists(aside, error); ++number) {
        aside = fmt::format("{}.damaged-{}", file.string(), number);
    }
    std::filesystem::rename(file, aside, error);
    Log::Error("{} is damaged: {}", file.string(),
               error ? error.message() : "kept as " + aside.string());
}

bool LoadFrom(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return false;
    const std::optional<Value> document = ParseJson(ReadFile(file).value_or(""));
    if (!document || !document->IsMap()) {
        SetAside(file);
        return false;
    }
    for (const auto& [key, value] : document->Members()) values[key] = value;
    return true;
}

} // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
    const Value value = Peek(key);
    return value.IsInteger() && std::in_range<int>(value.AsInteger()) ? value.AsInt() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    const Value value = Peek(key);
    return value.IsNumber() && std::isfinite(static_cast<float>(value.AsDouble())) ? value.AsFloat()
                                                                                   : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const Value value = Peek(key);
    return value.IsText() ? value.AsText() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    Store(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Store(key, std::isfinite(value) ? value : 0.0f);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Store(key, value);
}

bool Preferences::HasKey(std::string_view key) {
    return values.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    if (values.erase(std::string(key)) > 0) MarkChanged();
}

void Preferences::DeleteAll() {
    values.clear();
    MarkChanged();
}

Value Preferences::Peek(std::string_view key) {
    const auto found = values.find(key);
    return found == values.end() ? Value() : found->second;
}

void Preferences::Save() {
    if (!changedAt) return;
    changedAt.reset();
    Value::Map members;
    members.reserve(values.size());
    for (const auto& [key, value] : values) members.push_back({key, value});
    DataFolder::Write(kFile, ToJson(Value::MapOf(std::move(members)), true) + "\n", kPreviousFile);
}

void Preferences::Load() {
    values.clear();
    changedAt.reset();
    if (LoadFrom(DataFolder::Path() / kFile)) return;
    if (LoadFrom(DataFolder::Path() / kPreviousFile)) MarkChanged();
}

void Preferences::SaveWhenDue() {
    if (changedAt && Time::PreciseReal() - *changedAt >= kSaveDelay) Save();
}

} // namespace cubeburst
