#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/value.h"
#include "engine/core/color.h"
#include "engine/core/enum_names.h"
#include "engine/core/macros.h"
#include "engine/core/math.h"

namespace cubeburst {

class Entity;
class Object;

/// What a read needs to know besides the value itself.
struct Reading {
    /// The object that owns the field, and the top of the file in which the value was written.
    /// Paths to other objects start from one of the two.
    Object* owner = nullptr;
    Object* fileRoot = nullptr;
    /// For messages: a fraction given for a whole number is cut off instead of refused.
    bool truncateNumbers = false;
    /// For replies from outside: keys that a record does not know are passed over.
    bool ignoreUnknownKeys = false;
};

/// Which copy stands for which original while a tree of objects is being copied.
using Copies = std::unordered_map<const Entity*, Entity*>;

/// How a field of type T is read from a Value and written to one. A type that holds references to
/// objects also has `static void Copy(const T& from, T& to, const Copies&)`.
template <class T>
struct Codec;

template <class T>
concept Encodable = requires(const T& data) {
    Codec<T>::Write(data);
};

template <class T>
T Decode(const Value& value, const Reading& reading = {}) {
    T result{};
    Codec<T>::Read(result, value, reading);
    return result;
}

/// The member `key` of a map, or `fallback` when it is absent. A wrong value is still an error.
template <class T>
T DecodeOr(const Value& map, std::string_view key, T fallback) {
    if (const Value* member = map.Find(key)) Codec<T>::Read(fallback, *member, {});
    return fallback;
}

template <class T>
Value Encode(const T& data) {
    return Codec<T>::Write(data);
}

template <class T>
void CopyField(const T& from, T& to, const Copies& copies) {
    if constexpr (requires { Codec<T>::Copy(from, to, copies); }) {
        Codec<T>::Copy(from, to, copies);
    } else {
        to = from;
    }
}

/// Declares the codec of a plain type, whose two functions are then defined in a .cpp.
#define DECLARE_CODEC(Type) \
    template <> \
    struct Codec<Type> { \
        static void Read(Type& data, const Value& value, const Reading& reading); \
        static Value Write(const Type& data); \
    }

DECLARE_CODEC(bool);
DECLARE_CODEC(int);
DECLARE_CODEC(std::int64_t);
DECLARE_CODEC(float);
DECLARE_CODEC(double);
DECLARE_CODEC(std::string); // a whole number counts as its digits
DECLARE_CODEC(Value);
DECLARE_CODEC(Vec2); // [x, y], or one number for every axis
DECLARE_CODEC(Vec3);
DECLARE_CODEC(Vec4);
DECLARE_CODEC(IVec2);
DECLARE_CODEC(IVec3);
DECLARE_CODEC(Quat);   // [pitch, yaw, roll] or [x, y, z, w]
DECLARE_CODEC(Color);  // "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a]
DECLARE_CODEC(Rect);   // [x, y, width, height]
DECLARE_CODEC(Bounds); // {min: ..., max: ...}

namespace detail {
int ReadEnum(const Value& value, std::span<const std::string_view> names);
}

/// By name, or by the number of a named value.
template <Enum E>
struct Codec<E> {
    static void Read(E& data, const Value& value, const Reading&) {
        data = static_cast<E>(detail::ReadEnum(value, kEnumNames<E>));
    }
    static Value Write(E data) { return NameOf(data); }
};

/// A list is replaced as a whole.
template <class T>
struct Codec<std::vector<T>> {
    static void Read(std::vector<T>& list, const Value& value, const Reading& reading) {
        std::vector<T> items;
        for (const Value& item : value.Items()) items.push_back(Decode<T>(item, reading));
        list = std::move(items);
    }
    static Value Write(const std::vector<T>& list) {
        Value::List items;
        for (const T& item : list) items.push_back(Encode<T>(item));
        return Value::ListOf(std::move(items));
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const Copies& copies) {
        to = from;
        if constexpr (std::is_class_v<T>) {
            for (std::size_t i = 0; i < from.size(); ++i) CopyField(from[i], to[i], copies);
        }
    }
};

template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
    static void Read(std::array<T, N>& list, const Value& value, const Reading& reading) {
        if (value.Items().size() != N) value.Fail("expected " + std::to_string(N) + " items");
        for (std::size_t i = 0; i < N; ++i) Codec<T>::Read(list[i], value.At(i), reading);
    }
    static Value Write(const std::array<T, N>& list) {
        return Encode(std::vector<T>(list.begin(), list.end()));
    }
    static void Copy(const std::array<T, N>& from, std::array<T, N>& to, const Copies& copies) {
        for (std::size_t i = 0; i < N; ++i) CopyField(from[i], to[i], copies);
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(std::optional<T>& data, const Value& value, const Reading& reading) {
        if (value.IsNull()) return data.reset();
        Codec<T>::Read(data ? *data : data.emplace(), value, reading);
    }
    static Value Write(const std::optional<T>& data) { return data ? Encode(*data) : Value(); }
    static void Copy(const std::optional<T>& from, std::optional<T>& to, const Copies& copies) {
        to = from;
        if (from) CopyField(*from, *to, copies);
    }
};

/// Keyed by text or by an enumeration. A read changes only the entries that it names.
template <class Key, class T, class Less>
struct Codec<std::map<Key, T, Less>> {
    using Map = std::map<Key, T, Less>;

    static void Read(Map& map, const Value& value, const Reading& reading) {
        for (const auto& [key, item] : value.Members()) {
            Codec<T>::Read(map[Decode<Key>(Value(key).PlacedAt(item))], item, reading);
        }
    }
    static Value Write(const Map& map) {
        Value::Map members;
        for (const auto& [key, item] : map) members.push_back({Encode(key).AsText(), Encode(item)});
        return Value::MapOf(std::move(members));
    }
    static void Copy(const Map& from, Map& to, const Copies& copies) {
        to = from;
        for (const auto& [key, item] : from) CopyField(item, to[key], copies);
    }
};

} // namespace cubeburst
