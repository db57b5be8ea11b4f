/*
 * Holds one percentage for each tuned level and kind, and gives out the one for the active scene.
 * LoadBalanceSettings downloads a document at its start and offers it to UseNewSettings; if the
 * download or the document fails, UseCurrentSettings turns to the cache and then to the built-in
 * text. All three sources go through Use, which checks a whole document before it changes
 * anything. Values that an accepted document does not name keep what they had.
 */
#include "levels/balance/balance_central.h"

#include <charconv>

#include "engine/content/formats.h"
#include "engine/content/settings.h"
#include "engine/net/http.h"
#include "engine/storage/data_folder.h"
#include "frame/scene_management.h"
#include "frame/singleton_behaviour.h"

namespace cubeburst {

namespace {

constexpr auto kCacheFile = "DynamicBalanceSettings.json";
constexpr auto kBuiltInText = "DynamicBalanceSettings";
constexpr double kNothingLeft = -100; // percent

/// A number, or a text that spells one. It need not be finite.
std::optional<double> NumberIn(const Value& value) {
    if (value.IsNumber()) return value.AsDouble();
    if (!value.IsText()) return std::nullopt;
    std::string_view text = Trim(value.AsText());
    // std::from_chars accepts a minus sign but no plus sign.
    if (text.starts_with('+')) text.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // Text left over after the number, as in `25%`, makes the whole value no number.
    if (error == std::errc::invalid_argument || end != text.end()) return std::nullopt;
    // A number outside the range of a double counts as infinite, so IsUsable refuses it and with
    // it the document.
    return error == std::errc() ? number : kInfinity;
}

/// More than ten times as much is no tuning but a mistake, and it would take the numbers that it
/// raises beyond what they can hold.
constexpr double kMostRaise = 1000; // percent

// A value that is not a number fails both comparisons and is refused too. Exactly -100 is out, as
// it would leave nothing.
bool IsUsable(double percent) {
    return percent > kNothingLeft && percent <= kMostRaise;
}

} // namespace

COMPONENT(BalanceCentral) {
    FIELDS(dynamicBalanceURL, balanceSettingsFileName, jsonToRead);
    // Each percentage becomes a property under its own name. The index is captured by value
    // because the accessors run after the loop is over.
    for (int index = 0; index < kValueCount; ++index) {
        lister.Property(
            ValueNames()[index], [index](Self& self) { return self.percentages[index]; },
            [index](Self& self, float percent) { self.percentages[index] = percent; });
    }
}

const std::vector<std::string>& BalanceCentral::ValueNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        for (int index = 0; index < kValueCount; ++index) {
            // Index 14 gives 14 / 6 + 1 = 3 and 14 % 6 = 2, hence `level3_aiDamage`. Percentage
            // computes the same index the other way round, so the order of Kind must match in
            // both.
            made.push_back(fmt::format("level{}_{}", index / kKinds + 1,
                                       NameOf(static_cast<Kind>(index % kKinds))));
        }
        return made;
    }();
    return names;
}

void BalanceCentral::OnCreate() {
    KeepFirstCopy(instance, *this);
}

// The raise is cut towards zero: 50 at 25 % gains 12 and gives 62. A small value may not change at
// all, as 5 at 10 % gains 0.
float BalanceCentral::Raised(float value, float percent) {
    return value + static_cast<float>(TruncateToInt(percent * (value / 100)));
}

int BalanceCentral::Raised(int value, float percent) {
    return TruncateToInt(Raised(static_cast<float>(value), percent));
}

int BalanceCentral::RaisedWhole(int value, float percent) {
    return value + TruncateToInt(percent * static_cast<float>(value) / 100);
}

const std::string& BalanceCentral::DynamicBalanceURL() const {
    return dynamicBalanceURL.empty() ? Settings::Get("balanceUrl") : dynamicBalanceURL;
}

bool BalanceCentral::UseNewSettings(const std::string& jsonText) {
    if (!Use(jsonText)) return false;
    // Cached only after it was accepted, so a bad download never replaces a good cache.
    DataFolder::Write(kCacheFile, jsonText);
    return true;
}

void BalanceCentral::UseCurrentSettings() {
    if (!Use(DataFolder::Read(kCacheFile).value_or(""))) Use(Content::Text(kBuiltInText));
}

bool BalanceCentral::Use(std::string jsonText) {
    const std::optional<Value> document = cubeburst::ParseJson(jsonText);
    // The first pass only checks. Without it, an unusable percentage late in the document would
    // leave the earlier ones already changed.
    if (!document || !document->IsMap() || !ParseJson(*document, false)) return false;
    jsonToRead = std::move(jsonText);
    ParseJson(*document, true);
    return true;
}

bool BalanceCentral::ParseJson(const Value& document, bool keep) {
    const std::vector<std::string>& names = ValueNames();
    bool reading = true; // up to the first value that is no number; the rest is only checked
    for (const auto& [key, value] : document.Members()) {
        // Names match whatever their case, and unknown ones are skipped, so a document may hold
        // other members.
        const auto name = std::ranges::find(names, ToUpper(key), ToUpper);
        if (name == names.end()) continue;
        const std::optional<double> percent = NumberIn(value);
        if (!percent) {
            // If the second of three values is no number, the first is kept and the third is not,
            // but an unusable third still fails the document.
            reading = false;
        } else if (!IsUsable(*percent)) {
            return false;
        } else if (keep && reading) {
            percentages[name - names.begin()] = static_cast<float>(*percent);
        }
    }
    return true;
}

// Level 3 with aiDamage reads index 2 * 6 + 2 = 14.
float BalanceCentral::Percentage(Kind kind) const {
    for (int level = 0; level < kTunedLevels; ++level) {
        if (SceneManagement::Name() == SceneName::OfLevel(level + 1))
            return percentages[level * kKinds + static_cast<int>(kind)];
    }
    return 0;
}

COMPONENT(LoadBalanceSettings) {}

void LoadBalanceSettings::OnStart() {
    const Ref<BalanceCentral>& central = BalanceCentral::instance;
    if (!central) return;
    // The reply comes later, so the reference is captured by value and tested again in case the
    // component is gone by then.
    Http::Get(*this, central->DynamicBalanceURL(), [central](const HttpReply& reply) {
        if (central && !(reply.Ok() && central->UseNewSettings(reply.body)))
            central->UseCurrentSettings();
    });
}

} // namespace cubeburst
