/*
 * Obtains the game's balance document, checks it and holds it decoded in `parsedJSON`.
 * LoadRemoteSettings downloads the text and passes it to RemoteSettingsCentral, which caches it if
 * it is usable and otherwise falls back to the cached file, then to the built-in text. All three
 * sources go through AutomaticParse and so through the same number check. The central must have
 * been created before LoadRemoteSettings starts, or nothing is loaded.
 */
#include "services/remote_settings.h"

#include <charconv>

#include "engine/content/formats.h"
#include "engine/content/settings.h"
#include "engine/net/http.h"
#include "engine/storage/data_folder.h"
#include "frame/singleton_behaviour.h"
#include "platform/java_bridge.h"

namespace cubeburst {
namespace {

constexpr auto kCacheFile = "remoteSettings.json";
// 128 << 10 is 131072 bytes.
constexpr HttpLimits kLimits{.replyBytes = 128 << 10}; // small enough to parse within a frame

/// Every count, distance, time and factor of the document is at least 0, and a million is more than
/// any of them could mean.
constexpr double kLargest = 1e6;

bool IsUsable(double number) {
    // NaN fails both comparisons and infinity the second, so neither is usable. The limits 0 and
    // 1000000 themselves are.
    return number >= 0 && number <= kLargest;
}

/// Each number of the document as given, before the records cut them to whole ones. The player's
/// values are numbers in texts, where "false" and the like are no numbers at all.
bool HasOnlyUsableNumbers(const Value& value, bool textsAreNumbers = false) {
    // Tested before any cutting: -0.5 is refused here, though as a whole number it would become 0.
    if (value.IsNumber()) return IsUsable(value.AsDouble());
    if (value.IsText() && textsAreNumbers) {
        const std::string_view text = Trim(value.AsText());
        double number = 0;
        const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
        // "false" and an empty text are no numbers, and "10abc" is not one to its end, so these
        // pass. "12.5" is read whole and accepted, "-5" is refused for its sign, and "1e999"
        // because it does not fit a double.
        return error == std::errc::invalid_argument || end != text.end() ||
               (error == std::errc() && IsUsable(number));
    }
    if (value.IsList()) {
        return std::ranges::all_of(value.Items(), [&](const Value& item) {
            return HasOnlyUsableNumbers(item, textsAreNumbers);
        });
    }
    if (value.IsMap()) {
        return std::ranges::all_of(value.Members(), [&](const Value::Member& member) {
            // Once set below "PlayerValues", the flag holds for everything nested in it. Elsewhere
            // texts are not examined, so an enemy named "-5" is no reason to refuse the document.
            return HasOnlyUsableNumbers(member.value,
                                        textsAreNumbers || member.key == "PlayerValues");
        });
    }
    return true;
}

std::optional<RemoteSettings::RootObject> ParseSettings(std::string_view text) {
    const std::optional<Value> document = ParseJson(text);
    // The check covers the whole document, including keys that decoding ignores: a negative number
    // under an unknown key still refuses it.
    if (!document || !HasOnlyUsableNumbers(*document)) return std::nullopt;
    try {
        // Cuts fractions for the whole-number fields, so 12.9 becomes 12. A document of the wrong
        // shape throws and ends like broken JSON, with no result.
        return Decode<RemoteSettings::RootObject>(
            *document, {.truncateNumbers = true, .ignoreUnknownKeys = true});
    } catch (const ContentError&) {
        return std::nullopt;
    }
}

} // namespace

// These fields are texts, so their fractions survive decoding and whoever uses them has to convert
// them.
RECORD(RemoteSettings::PlayerValues) {
    FIELDS(HitPoints, MaximumHitpoints, RegenerateHealth, MaxRegenHealth, HealthRegenDelay,
           HealthRegenRate, WalkSpeed, SprintSpeed, LimitedSprint, SprintRegenWait, SprintRegenTime,
           StaminaForSprint);
}

RECORD(RemoteSettings::EnemyData) {
    FIELDS(Health, Walk, Run, Damage, Inaccuracy, Range, FireRate, StopDistance, AttackDistance,
           FollowDistance, ListenDistance, InterestTimer);
}

RECORD(RemoteSettings::Enemy) {
    FIELDS(type, name, enemy_data);
}

RECORD(RemoteSettings::EnemyValues) {
    FIELDS(Enemy);
}

RECORD(RemoteSettings::WeaponData) {
    FIELDS(Damage, FireRate, Range, BulletsPerClip, BulletsPerReload, HeadShotDamage, LoadTime,
           ShotsBeforeRecoil);
}

RECORD(RemoteSettings::Weapon) {
    FIELDS(type, name, rarity, weapon_data);
}

RECORD(RemoteSettings::WeaponValues) {
    FIELDS(Weapon);
}

RECORD(RemoteSettings::AmmoData) {
    FIELDS(BulletsPerClip, ClipsForADWatching, Price);
}

RECORD(RemoteSettings::Ammo) {
    FIELDS(type, ammo_data);
}

RECORD(RemoteSettings::AmmoValues) {
    FIELDS(Ammo);
}

// Held as doubles, unlike the other numeric records, so a factor such as 1.5 is not cut to 1.
RECORD(RemoteSettings::DifficultyData) {
    FIELDS(Medium, Hard);
}

RECORD(RemoteSettings::LevelDifficulty) {
    FIELDS(Level, difficulty_data);
}

RECORD(RemoteSettings::DifficultyValues) {
    FIELDS(LevelDifficulty);
}

RECORD(RemoteSettings::RootObject) {
    FIELDS(PlayerValues, EnemyValues, WeaponValues, AmmoValues, DifficultyValues);
}

COMPONENT(RemoteSettingsCentral) {
    FIELDS(remoteSettingsURL, jsonToRead, parsedJSON);
}

std::string RemoteSettingsCentral::TimeStamp(const LocalDate& now) {
    // Turns the 24-hour clock into a 12-hour one: 0 and 12 give 12, and 13 gives 1. The suffix
    // then tells the halves of the day apart, with 9:05:07 ending in "90507AM" and 21:05:07 in
    // "90507".
    const int clockHour = (now.hour + 11) % 12 + 1;
    return fmt::format("{}{}{}{}{:02}{:02}{}", now.month, now.day, now.year, clockHour, now.minute,
                       now.second, now.hour < 12 ? "AM" : "");
}

void RemoteSettingsCentral::OnCreate() {
    // A later copy stops here, so it neither builds an address nor takes the place of the first.
    if (!KeepFirstCopy(instance, *this)) return;
    if (const std::string& server = Settings::Get("remoteSettingsUrl"); !server.empty())
        remoteSettingsURL = fmt::format("{}/RemoteSettings/Dynamic/remoteSettings.json?q={}",
                                        server, TimeStamp(Time::Today()));
    Log::Debug("Remote Settings package name: {0}", kApplicationId);
    Log::Debug("Remote Settings URL: {0}", remoteSettingsURL);
    Log::Debug("PATH {}", (DataFolder::Path() / kCacheFile).string());
}

bool RemoteSettingsCentral::UseNewSettings(const std::string& text) {
    // Stored first because AutomaticParse reads the text from this field.
    jsonToRead = text;
    Log::Debug("JSON: {}", text);
    if (!AutomaticParse()) return false;
    // Written only after a successful parse, so that a broken download cannot replace the last
    // usable cache.
    DataFolder::Write(kCacheFile, text);
    return true;
}

void RemoteSettingsCentral::UseCurrentSettings() {
    if (const std::optional<std::string> cached = DataFolder::Read(kCacheFile)) {
        jsonToRead = *cached;
        // The cached text is checked again like a download. If it fails, the built-in text is
        // tried.
        if (AutomaticParse()) return;
    }
    jsonToRead = Content::Text(RemoteSettingsFileName);
    Log::Debug("JSON: {}", jsonToRead);
    AutomaticParse();
}

bool RemoteSettingsCentral::AutomaticParse() {
    // Replaces the previous result even on failure, so a refused text leaves `parsedJSON` empty
    // until another source parses. Readers have to test it first.
    parsedJSON = ParseSettings(jsonToRead);
    if (!parsedJSON) {
        Log::Debug("Parsed JSON is null");
        return false;
    }
    if (const std::string& health = parsedJSON->PlayerValues.MaxRegenHealth; !health.empty())
        Log::Debug("Data: {0}", health);
    if (const auto& enemies = parsedJSON->EnemyValues.Enemy; !enemies.empty())
        Log::Debug("Data: {0}", enemies.front().enemy_data.Run);
    return true;
}

COMPONENT(LoadRemoteSettings) {}

void LoadRemoteSettings::OnStart() {
    const Ref<RemoteSettingsCentral> central = RemoteSettingsCentral::instance;
    if (!central) return;
    const auto use = [central](const HttpReply& reply) {
        // The reply may come after the central is gone, so the reference is tested again here.
        if (!central) return;
        Log::Debug("<color=blue><b>JSON downloaded...</b></color>");
        // The body is parsed only when the request succeeded. A failed request and an unusable
        // body both lead to the fallback.
        if (reply.Ok() && central->UseNewSettings(reply.body)) {
            Log::Debug("Dynamic Balance text: {0}", reply.body);
        } else {
            central->UseCurrentSettings();
            Log::Debug("Dynamic Balance text equals zero");
        }
    };
    Http::Get(*this, central->RemoteSettingsURL(), use, kLimits);
    Log::Debug("Dynamic Balance URL: {0}", central->RemoteSettingsURL());
    Log::Debug("<color=blue><b>waiting for response...</b></color>");
}

COMPONENT(RemoteSettingsManager) {
    FIELDS(REMOTE_playerSpeed);
}

} // namespace cubeburst
