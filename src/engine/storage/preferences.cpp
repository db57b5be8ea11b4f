#include "engine/storage/preferences.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/content/formats.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/data_folder.h"

namespace cubeburst {
namespace {

constexpr const char* kFile = "preferences.json";
constexpr const char* kPreviousFile = "preferences.previous.json";

using Values = std::map<std::string, Value, std::less<>>;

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

    /// Folds newer changes in, the newest value of each key winning, so that however many saves
    /// are folded together they hold no more than a key each.
    void Add(Changes&& newer) {
        if (newer.clearsAll) {
            // Which may be most of the store, freed away from the frame.
            DataFolder::LetGo(std::make_shared<const decltype(values)>(std::exchange(values, {})));
            clearsAll = true;
        }
        for (auto& [key, value] : newer.values) values.insert_or_assign(key, std::move(value));
    }
};

/// The store as the game sees it: the newest whole that the writing thread made, the changes handed
/// to it that it has not made into a whole yet, and the changes since on top. A save hands its
/// changes over, and the writing thread makes the new whole and the file from them, so that a save
/// costs a frame nothing, however much the store holds. Saves handed over while the writer is busy,
/// or blocked on a disk that hangs, fold into one set of changes, so what is held stays within the
/// size of the store whatever the number of saves.
class LayeredStore {
public:
    LayeredStore() = default;
    explicit LayeredStore(Values loaded)
        : whole(std::make_shared<const Values>(std::move(loaded))) {}

    std::optional<Value> Find(std::string_view key) const {
        std::optional<Value> found;
        if (sinceSave.Find(key, found)) return found;
        const std::lock_guard lock(mutex);
        if (handedOver.Find(key, found)) return found;
        if (beingMade && beingMade->Find(key, found)) return found;
        if (const auto entry = whole->find(key); entry != whole->end()) return entry->second;
        return std::nullopt;
    }

    void Set(std::string_view key, std::optional<Value> value) {
        sinceSave.values.insert_or_assign(std::string(key), std::move(value));
        MarkChanged();
    }

    void DeleteAll() {
        sinceSave.values.clear();
        sinceSave.clearsAll = true;
        MarkChanged();
    }

    void MarkChanged() {
        if (!changedAt) changedAt = Time::PreciseReal();
    }

    bool IsChanged() const { return changedAt.has_value(); }

    bool IsSaveDue() const { return changedAt && Time::PreciseReal() - *changedAt >= kSaveDelay; }

    /// Hands the changes since the last save to the writing thread. False when it still has a
    /// write of them waiting, which takes these in as well.
    bool HandOver() {
        changedAt.reset();
        const std::lock_guard lock(mutex);
        handedOver.Add(std::exchange(sinceSave, {}));
        return !std::exchange(writeWaiting, true);
    }

    /// Runs on the writing thread when the write's turn comes: makes the new whole from what has
    /// been handed over, and the file from the whole.
    std::string MakeFile() {
        const std::lock_guard making(makingFile);
        std::shared_ptr<const Values> below;
        std::shared_ptr<const Changes> layer;
        {
            const std::lock_guard lock(mutex);
            writeWaiting = false;
            beingMade = std::make_shared<const Changes>(std::exchange(handedOver, {}));
            layer = beingMade;
            below = whole;
        }
        auto next = std::make_shared<Values>(layer->clearsAll ? Values() : *below);
        for (const auto& [key, value] : layer->values) {
            if (value) {
                (*next)[key] = *value;
            } else {
                next->erase(key);
            }
        }
        Value::Map members;
        members.reserve(next->size());
        for (const auto& [key, value] : *next) members.push_back({key, value});
        {
            const std::lock_guard lock(mutex);
            whole = std::move(next);
            beingMade.reset();
        }
        // The old whole and the changes, which `below` and `layer` hold, are freed on this thread.
        return ToJson(Value::MapOf(std::move(members)), true) + "\n";
    }

private:
    static constexpr double kSaveDelay = 0.5; // real seconds, to gather a burst of changes

    // The game thread's own.
    Changes sinceSave;
    std::optional<double> changedAt; // real seconds, of the first change since the last save

    // Shared with the writing thread.
    mutable std::mutex mutex;
    Changes handedOver;                       // not yet taken by the writing thread
    bool writeWaiting = false;                // a write that will take `handedOver` in is waiting
    std::shared_ptr<const Changes> beingMade; // taken, until the whole made from it is in place
    std::shared_ptr<const Values> whole = std::make_shared<const Values>();

    std::mutex makingFile; // for a file made for a read on the game's thread, beside the writer's
};

// A new store for each engine, so that a write still under way from an old one makes its own file.
std::shared_ptr<LayeredStore> store = std::make_shared<LayeredStore>();

/// The store in the file, or nothing when there is none; one that is damaged, or no file, is set
/// aside.
std::optional<Values> LoadFrom(const std::string& name) {
    const std::optional<std::string> text = DataFolder::Read(name);
    if (!text) return std::nullopt;
    const std::optional<Value> document = ParseJson(*text);
    if (!document || !document->IsMap()) {
        SetAside(DataFolder::Path() / name, "is damaged");
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : document->Members()) values[key] = value;
    return values;
}

void Store(std::string_view key, Value value) {
    const std::optional<Value> stored = store->Find(key);
    if (stored && stored->GetKind() == value.GetKind() && *stored == value) return;
    store->Set(key, std::move(value));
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
    return store->Find(key).has_value();
}

void Preferences::DeleteKey(std::string_view key) {
    if (store->Find(key)) store->Set(key, std::nullopt);
}

void Preferences::DeleteAll() {
    store->DeleteAll();
}

Value Preferences::Peek(std::string_view key) {
    return store->Find(key).value_or(Value());
}

void Preferences::Save() {
    if (!store->IsChanged()) return;
    if (store->HandOver()) {
        DataFolder::Write(
            kFile, [made = store] { return made->MakeFile(); }, kPreviousFile);
    }
}

SaveProblem Preferences::Problem() {
    return DataFolder::IsOurs() ? DataFolder::Problem(kFile) : SaveProblem::InUse;
}

void Preferences::Load() {
    if (std::optional<Values> saved = LoadFrom(kFile)) {
        store = std::make_shared<LayeredStore>(std::move(*saved));
    } else if ((saved = LoadFrom(kPreviousFile))) {
        store = std::make_shared<LayeredStore>(std::move(*saved));
        store->MarkChanged();
    } else {
        store = std::make_shared<LayeredStore>();
    }
}

void Preferences::SaveWhenDue() {
    if (store->IsSaveDue()) Save();
}

} // namespace cubeburst
