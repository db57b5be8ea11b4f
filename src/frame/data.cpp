/*
 * Keeps shared progress in Preferences. Single flags and numbers are stored as integers, while
 * spawn data and flag lists pass through a small binary format held as text. Reading such an array
 * checks its kind and size first and gives an empty one on failure, which the spawn getters turn
 * into their defaults. Weapon and attachment keys are built from enum names, so renaming an
 * enumerator cuts the player off from what was stored under the old name.
 */
#include "frame/data.h"

#include <bit>

#include "engine/prelude.h"
#include "frame/preference_keys.h"

namespace cubeburst {
namespace {

// An array is stored as Base64 text: one byte for its kind, then little-endian data.
using Bytes = std::vector<std::uint8_t>;
// These numbers are part of the stored data, so changing one makes existing arrays unreadable.
enum class ArrayKind : std::uint8_t { Float = 0, Bool = 2 };
constexpr std::size_t kWordSize = 4;

// Shifting fixes the byte order whatever the machine's own: 0x01020304 is appended as 04 03 02 01.
void AppendWord(Bytes& bytes, std::uint32_t word) {
    for (std::size_t i = 0; i < kWordSize; ++i)
        bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
}

// The caller must make sure that four bytes follow `offset`; nothing is checked here.
std::uint32_t WordAt(const Bytes& bytes, std::size_t offset) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < kWordSize; ++i)
        word |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    return word;
}

void StoreArray(std::string_view key, ArrayKind kind, Bytes data) {
    data.insert(data.begin(), static_cast<std::uint8_t>(kind));
    Preferences::SetString(key, EncodeBase64(data));
}

/// The data after the kind byte; empty when the key is missing or holds anything else.
Bytes LoadArray(std::string_view key, ArrayKind kind, std::size_t itemSize) {
    // A missing key is normal before the first save, so it is not logged, unlike damaged data.
    if (!Preferences::HasKey(key)) return {};
    const Bytes bytes = DecodeBase64(Preferences::GetString(key)).value_or(Bytes());
    // Emptiness is tested first because size() - 1 would wrap round at zero. Three floats take 13
    // bytes, and (13 - 1) % 4 is 0; text that is not Base64 also ends up here as empty.
    if (bytes.empty() || (bytes.size() - 1) % itemSize != 0) {
        Log::Error("Corrupt preference file for {}", key);
        return {};
    }
    if (bytes.front() != static_cast<std::uint8_t>(kind)) {
        Log::Error("{} is not a {} array", key, NameOf(kind));
        return {};
    }
    return {bytes.begin() + 1, bytes.end()};
}

// Stores the exact bits of each float, so a value reads back without rounding.
void SetFloats(std::string_view key, std::initializer_list<float> values) {
    Bytes data;
    for (const float value : values) AppendWord(data, std::bit_cast<std::uint32_t>(value));
    StoreArray(key, ArrayKind::Float, std::move(data));
}

std::vector<float> GetFloats(std::string_view key) {
    const Bytes data = LoadArray(key, ArrayKind::Float, kWordSize);
    std::vector<float> values;
    for (std::size_t offset = 0; offset < data.size(); offset += kWordSize) {
        values.push_back(std::bit_cast<float>(WordAt(data, offset)));
        // One infinite or undefined number discards the whole array, so callers see too few values
        // and use their default rather than a half-valid position.
        if (!std::isfinite(values.back())) return {};
    }
    return values;
}

} // namespace

std::string Data::WeaponUnlockByLevelKey(WeaponID id) {
    return fmt::format("WeaponUnlockedByLevel_{0}", NameOf(id));
}

bool Data::WeaponUnlocked(WeaponID id) {
    return GetBool(WeaponUnlockByLevelKey(id));
}

void Data::WeaponUnlocked(WeaponID id, bool value) {
    SetBool(WeaponUnlockByLevelKey(id), value);
}

std::string Data::AttachmentKey(WeaponID weapon, WeaponUpgradeID upgrade, WeaponAttachType type) {
    return fmt::format("{0}_{1}_{2}", NameOf(weapon), NameOf(upgrade), NameOf(type));
}

// With a key from AttachmentKey and kAttachmentOn as the id, the full key is weapon, upgrade, type
// and "on", joined by underscores. SaveAttachment must build it the same way.
bool Data::LoadAttachment(std::string_view key, std::string_view id) {
    return GetBool(fmt::format("{0}_{1}", key, id));
}

void Data::SaveAttachment(std::string_view key, std::string_view id, bool value) {
    SetBool(fmt::format("{0}_{1}", key, id), value);
}

bool Data::FinishedTutorial() {
    return GetBool(Pref::kFinishedTutorial);
}

void Data::FinishedTutorial(bool value) {
    SetBool(Pref::kFinishedTutorial, value);
}

bool Data::ReplayingTutorial() {
    return GetBool(Pref::kReplayingTutorial);
}

void Data::ReplayingTutorial(bool value) {
    SetBool(Pref::kReplayingTutorial, value);
}

WeaponID Data::LastWeapon() {
    return static_cast<WeaponID>(Preferences::GetInt(Pref::kEquipedWeapon));
}

void Data::LastWeapon(WeaponID id) {
    Preferences::SetInt(Pref::kEquipedWeapon, static_cast<int>(id));
}

Vec3 Data::PlayerSpawnPoint() {
    const std::vector<float> values = GetFloats(Pref::kPlayerSpawnPoint);
    if (values.size() < 3) return Vec3();
    const Vec3 point(values[0], values[1], values[2]);
    // A point out of range is dropped, not clamped: (0, 0, 100001) gives the origin, not the
    // nearest allowed point.
    return glm::all(glm::lessThanEqual(glm::abs(point), Vec3(kFarthestSpawn))) ? point : Vec3();
}

void Data::PlayerSpawnPoint(Vec3 point) {
    SetFloats(Pref::kPlayerSpawnPoint, {point.x, point.y, point.z});
}

Quat Data::PlayerSpawnRotation() {
    const std::vector<float> values = GetFloats(Pref::kPlayerSpawnRotation);
    if (values.size() < 4) return Quat();
    // In double, since the square of a stored float can lie beyond every float.
    const glm::dvec4 stored(values[0], values[1], values[2], values[3]);
    const double length = glm::length(stored);
    // A quaternion of zeros has no direction to scale, and dividing by its length would give
    // undefined numbers.
    if (!(length > 0)) return Quat();
    const glm::dvec4 unit = stored / length;
    // The array holds x, y, z, w, but this constructor takes w first. A stored (0, 0, 0, 2) is
    // scaled to w = 1, which is no turn.
    return Quat(static_cast<float>(unit.w), static_cast<float>(unit.x), static_cast<float>(unit.y),
                static_cast<float>(unit.z));
}

void Data::PlayerSpawnRotation(Quat rotation) {
    SetFloats(Pref::kPlayerSpawnRotation, {rotation.x, rotation.y, rotation.z, rotation.w});
}

int Data::DifficultySelected() {
    return Preferences::GetInt(Pref::kDifficultySelected);
}

void Data::DifficultySelected(int difficulty) {
    Preferences::SetInt(Pref::kDifficultySelected, difficulty);
}

bool Data::GetBool(std::string_view key) {
    return Preferences::GetInt(key) == 1;
}

bool Data::FlagOr(std::string_view key, bool fallback) {
    const int stored = Preferences::GetInt(key);
    // A stored 1 is true and a stored 0 false whatever the fallback; a stored 7 gives the
    // fallback.
    return stored == 1 || (stored != 0 && fallback);
}

void Data::SetBool(std::string_view key, bool value) {
    Preferences::SetInt(key, value ? 1 : 0);
}

std::vector<bool> Data::GetBoolArray(std::string_view key) {
    const Bytes data = LoadArray(key, ArrayKind::Bool, 1);
    // The first test guarantees a whole count word and keeps the subtraction from wrapping. The
    // second refuses a count that the data cannot hold, before memory is taken for it: two flag
    // bytes allow at most 16 flags.
    if (data.size() < kWordSize || WordAt(data, 0) > (data.size() - kWordSize) * 8) return {};
    std::vector<bool> flags(WordAt(data, 0));
    // Flag 10 is bit 2 of the second flag byte, data[5], as the count fills the first four bytes.
    for (std::size_t i = 0; i < flags.size(); ++i)
        flags[i] = (data[kWordSize + i / 8] >> (i % 8) & 1) != 0;
    return flags;
}

// Packs eight flags to a byte, lowest bit first. The count goes in front because 10 and 16 flags
// both fill two bytes. Read the result with GetBoolArray; GetBool expects an integer under its
// key.
void Data::SetBool(std::string_view key, const std::vector<bool>& values) {
    Bytes data;
    AppendWord(data, static_cast<std::uint32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Starts a fresh zero byte at flags 0, 8, 16 and so on, so back() is the byte that flag i
        // belongs to.
        if (i % 8 == 0) data.push_back(0);
        if (values[i]) data.back() |= 1 << (i % 8);
    }
    StoreArray(key, ArrayKind::Bool, std::move(data));
}

} // namespace cubeburst
