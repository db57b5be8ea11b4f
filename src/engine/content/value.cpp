/*
 * Implements a variant-based document value that remembers the file and line it came from. The
 * typed reads check the kind first and end in Fail, which puts that place in front of the message.
 * Lists and maps sit behind shared pointers, so a copy shares them, and the changing methods go
 * through Unshared to get a private one before they write. Merge builds on this to lay one
 * document over another without altering either.
 */
#include "engine/content/value.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include <fmt/format.h>

#include "engine/core/text.h"

namespace cubeburst {
namespace {

// Values keep only a pointer to their file name. Nodes of a std::set never move and nothing is
// erased here, so the pointer stays valid; the lock lets several threads parse at once.
const std::string* Intern(std::string_view fileName) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> names;
    const std::lock_guard lock(mutex);
    const auto found = names.find(fileName);
    return &*(found != names.end() ? found : names.emplace(fileName).first);
}

/// Copies share their list or map until one of them changes it.
template <class T>
T& Unshared(std::shared_ptr<T>& shared) {
    // The copy is shallow: nested lists and maps stay shared until they are changed themselves.
    if (shared.use_count() > 1) shared = std::make_shared<T>(*shared);
    return *shared;
}

} // namespace

// Widening 0.1f directly would give 0.10000000149; formatting it as "0.1" and parsing that gives
// the double 0.1. The widened number is the fallback when the text does not parse.
Value::Value(float number) : data(ParseNumber(fmt::format("{}", number)).value_or(number)) {}

Value Value::ListOf(List items) {
    Value list;
    list.data = std::make_shared<List>(std::move(items));
    return list;
}

Value Value::MapOf(Map members) {
    Value map;
    map.data = std::make_shared<Map>(std::move(members));
    return map;
}

Value Value::MapOf() {
    return MapOf(Map());
}

bool Value::AsBool() const {
    if (!IsBool()) FailKind("true or false");
    return std::get<bool>(data);
}

std::int64_t Value::AsInteger() const {
    if (!IsInteger()) FailKind("a whole number");
    return std::get<std::int64_t>(data);
}

int Value::AsInt() const {
    if (!std::in_range<int>(AsInteger())) Fail("the number is too large");
    return static_cast<int>(AsInteger());
}

double Value::AsDouble() const {
    if (!IsNumber()) FailKind("a number");
    return IsInteger() ? static_cast<double>(AsInteger()) : std::get<double>(data);
}

float Value::AsFloat() const {
    const auto number = static_cast<float>(AsDouble());
    // The check follows the narrowing because a finite double such as 1e39 only turns infinite as
    // a float.
    if (!std::isfinite(number)) Fail("the number is too large");
    return number;
}

const std::string& Value::AsText() const {
    if (!IsText()) FailKind("a text");
    return std::get<std::string>(data);
}

const Value::List& Value::Items() const {
    if (!IsList()) FailKind("a list");
    return *std::get<std::shared_ptr<List>>(data);
}

const Value::Map& Value::Members() const {
    if (!IsMap()) FailKind("a map");
    return *std::get<std::shared_ptr<Map>>(data);
}

// A linear search. The pointer leads into the map's storage, so it must not be kept across a
// change to that map.
const Value* Value::Find(std::string_view key) const {
    const auto found = std::ranges::find(Members(), key, &Member::key);
    return found == Members().end() ? nullptr : &found->value;
}

const Value& Value::operator[](std::string_view key) const {
    const Value* member = Find(key);
    if (!member) Fail(fmt::format("'{}' is missing", key));
    return *member;
}

const Value& Value::At(std::size_t index) const {
    // Index 2 in a list of two fails with "expected at least 3 items".
    if (index >= Items().size()) Fail(fmt::format("expected at least {} items", index + 1));
    return Items()[index];
}

void Value::AllowKeys(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : Members()) {
        // The failure is raised on the member's value, so the message names the line of the
        // offending key's entry and not that of the whole map.
        if (std::ranges::find(keys, key) == keys.end()) value.Fail(UnknownName("key", key, keys));
    }
}

void Value::Set(std::string_view key, Value value) {
    // Only null turns into a map; any other kind fails on the next line.
    if (IsNull()) data = std::make_shared<Map>();
    if (!IsMap()) FailKind("a map");
    Map& members = Unshared(std::get<std::shared_ptr<Map>>(data));
    const auto found = std::ranges::find(members, key, &Member::key);
    if (found == members.end()) {
        members.push_back({std::string(key), std::move(value)});
    } else {
        found->value = std::move(value);
    }
}

void Value::Push(Value value) {
    if (IsNull()) data = std::make_shared<List>();
    if (!IsList()) FailKind("a list");
    Unshared(std::get<std::shared_ptr<List>>(data)).push_back(std::move(value));
}

void Value::Fit() {
    if (IsList()) Unshared(std::get<std::shared_ptr<List>>(data)).shrink_to_fit();
    if (IsMap()) Unshared(std::get<std::shared_ptr<Map>>(data)).shrink_to_fit();
}

void Value::Fail(std::string_view reason) const {
    if (!file) throw ContentError(std::string(reason));
    throw ContentError(fmt::format("{}:{}: {}", *file, line, reason));
}

void Value::FailKind(std::string_view expected) const {
    // Indexed by the variant's alternative, so the order must match both `data` and Kind. A text
    // is quoted in the message instead of being named by its kind.
    constexpr std::array kFound{"nothing", "a flag", "a whole number", "a fraction",
                                "a text",  "a list", "a map"};
    const std::string found = IsText() ? "'" + AsText() + "'" : kFound.at(data.index());
    Fail(fmt::format("expected {}, found {}", expected, found));
}

void Value::SetPlace(std::string_view fileName, int lineNumber) {
    file = Intern(fileName);
    line = lineNumber;
}

Value Value::PlacedAt(const Value& other) const {
    Value placed = *this;
    placed.file = other.file;
    placed.line = other.line;
    return placed;
}

bool Value::operator==(const Value& other) const {
    // Numbers compare across kinds, so the integer 1 equals the double 1.0. This has to come
    // before the kind check.
    if (IsNumber() && other.IsNumber()) return AsDouble() == other.AsDouble();
    if (GetKind() != other.GetKind()) return false;
    // Comparing `data` would only compare the shared pointers, so lists and maps are compared by
    // their contents.
    if (IsList()) return Items() == other.Items();
    if (!IsMap()) return data == other.data;
    return Members().size() == other.Members().size() &&
           std::ranges::all_of(Members(), [&](const Member& member) {
               const Value* twin = other.Find(member.key);
               return twin && *twin == member.value;
           });
}

Value Merge(const Value& base, const Value& over) {
    if (!base.IsMap() || !over.IsMap()) return over;
    // Starts as a shared copy of the base, and the first Set gives it its own map, so `base` and
    // the pointers found in it stay intact. {a: 1, b: {c: 2, d: 3}} under {b: {c: 5}} gives {a: 1,
    // b: {c: 5, d: 3}}. Base members keep their position and new ones follow; a null in `over`
    // replaces what was there.
    Value merged = base.PlacedAt(over);
    for (const auto& [key, value] : over.Members()) {
        const Value* under = base.Find(key);
        merged.Set(key, under ? Merge(*under, value) : value);
    }
    return merged;
}

} // namespace cubeburst
