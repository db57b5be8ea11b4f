#include "engine/storage/preferences.h"

#include <atomic>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>

#include "engine/content/formats.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/data_folder.h"

namespace cubeburst {
namespace {

constexpr const char* kFile = "preferences.json";
constexpr const char* kPreviousFile = "preferences.previous.json";
constexpr double kSaveDelay = 0.5; // real seconds; gathers a burst of changes into one write

using Values = std::map<std::string, Value, std::less<>>;
std::optional<double> changedAt;

/// Changes made over a whole store: a missing value is a deleted key.
struct Changes {
    std::map<std::string, std::optional<Value>, std::less<>> values;
    bool clearsAll = false; // what lies below counts for nothing

    /// True when the layer tells about the key, with its value in `found`.
    bool Find(std::string_view key, std::optional<Value>& found) const {
        if (const auto entry = values.find(key); entry != values.end()) {
            found = entry->second;
            return true;
        }
        if (clearsAll) found.reset();
        return clearsAll;
    }

    void Add(const Changes& newer) {
        if (newer.clearsAll) {
            values.clear();
            clearsAll = true;
        }
        for (const auto& [key, value] : newer.values) values[key] = value;
    }
};

// The store is the last saved whole, with the changes of each save under way over it and the
// changes since on top. A save hands the layers to the writing thread, which makes the new whole
// and the file, so that a save costs a frame nothing, however much the store holds.
std::shared_ptr<const Values> saved = std::make_shared<const Values>();
std::deque<std::pair<int, std::shared_ptr<const Changes>>> underWay; // by the number of the save
Changes changes;
int saves = 0;

std::mutex madeMutex;
std::pair<int, std::shared_ptr<const Values>> made; // the newest whole that a save made
std::atomic<bool> wholeMade = false;

/// Takes in the whole that a save made, and drops the layers that it holds.
void TakeMadeWhole() {
    if (!wholeMade.exchange(false)) return;
    const std::lock_guard lock(madeMutex);
    const auto& [number, whole] = made;
    if (underWay.empty() || number < underWay.front().first || number > underWay.back().first)
        return;
    // The old whole and the layers that it replaces are freed away from the frame.
    DataFolder::LetGo(std::exchange(saved, whole));
    while (!underWay.empty() && underWay.front().first <= number) {
        DataFolder::LetGo(std::move(underWay.front().second));
        underWay.pop_front();
    }
}

std::optional<Value> Find(std::string_view key) {
    TakeMadeWhole();
    std::optional<Value> found;
    if (changes.Find(key, found)) return found;
    for (auto layer = underWay.rbegin(); layer != underWay.rend(); ++layer) {
        if (layer->second->Find(key, found)) return found;
    }
    if (const auto entry = saved->find(key); entry != saved->end()) return entry->second;
    return std::nullopt;
}

/// Runs on the writing thread.
std::string MakeFile(int number, const std::shared_ptr<const Values>& below,
                     const std::vector<std::shared_ptr<const Changes>>& layers) {
    Changes all;
    for (const auto& layer : layers) all.Add(*layer);
    auto whole = std::make_shared<Values>(all.clearsAll ? Values() : *below);
    for (const auto& [key, value] : all.values) {
        if (value) {
            (*whole)[key] = *value;
        } else {
            whole->erase(key);
        }
    }
    Value::Map members;
    members.reserve(whole->size());
    for (const auto& [key, value] : *whole) members.push_back({key, value});
    {
        const std::lock_guard lock(madeMutex);
        if (number > made.first) made = {number, std::move(whole)};
    }
    wholeMade = true;
    return ToJson(Value::MapOf(std::move(members)), true) + "\n";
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
    auto whole = std::make_shared<Values>();
    for (const auto& [key, value] : document->Members()) (*whole)[key] = value;
    saved = std::move(whole);
    return true;
}

void MarkChanged() {
    if (!changedAt) changedAt = Time::PreciseReal();
}

void Store(std::string_view key, Value value) {
    const std::optional<Value> stored = Find(key);
    if (stored && stored->GetKind() == value.GetKind() && *stored == value) return;
    changes.values[std::string(key)] = std::move(value);
    MarkChanged();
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
    return Find(key).has_value();
}

void Preferences::DeleteKey(std::string_view key) {
    if (!Find(key)) return;
    changes.values[std::string(key)].reset();
    MarkChanged();
}

void Preferences::DeleteAll() {
    changes = {.clearsAll = true};
    MarkChanged();
}

Value Preferences::Peek(std::string_view key) {
    return Find(key).value_or(Value());
}

void Preferences::Save() {
    if (!changedAt) return;
    changedAt.reset();
    // The writing thread makes each file before it tries to write it, even one that cannot be
    // written, so the wholes come back, and no more saves are under way than it makes in a while.
    TakeMadeWhole();
    underWay.emplace_back(++saves, std::make_shared<const Changes>(std::exchange(changes, {})));
    std::vector<std::shared_ptr<const Changes>> layers;
    for (const auto& [number, layer] : underWay) layers.push_back(layer);
    DataFolder::Write(
        kFile,
        [number = saves, below = saved, layers = std::move(layers)] {
            return MakeFile(number, below, layers);
        },
        kPreviousFile);
}

SaveProblem Preferences::Problem() {
    return DataFolder::IsOurs() ? DataFolder::Problem(kFile) : SaveProblem::InUse;
}

void Preferences::Load() {
    saved = std::make_shared<const Values>();
    underWay.clear();
    changes = {};
    changedAt.reset();
    if (LoadFrom(DataFolder::Path() / kFile)) return;
    if (LoadFrom(DataFolder::Path() / kPreviousFile)) MarkChanged();
}

void Preferences::SaveWhenDue() {
    if (changedAt && Time::PreciseReal() - *changedAt >= kSaveDelay) Save();
}

} // namespace cubeburst
