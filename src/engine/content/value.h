#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace cubeburst {

/// Data that cannot be used. The message starts with the file and line, where they are known.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A piece of a YAML or JSON document, or an argument of a message. Copies are cheap. Every read is
/// strict: the wrong kind throws a ContentError that says where the value was written.
class Value {
public:
    enum class Kind { Null, Bool, Integer, Number, Text, List, Map };
    struct Member;
    using List = std::vector<Value>;
    using Map = std::vector<Member>; // in the order written

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool flag) : data(flag) {}
    template <std::integral T>
    Value(T integer) : data(static_cast<std::int64_t>(integer)) {}
    Value(double number) : data(number) {}
    /// Keeps the shortest decimal form, so that 0.1f is written as 0.1.
    Value(float number);
    Value(std::string text) : data(std::move(text)) {}
    Value(std::string_view text) : data(std::string(text)) {}
    Value(const char* text) : data(std::string(text)) {}

    static Value ListOf(List items = {});
    static Value MapOf(Map members);
    /// An empty map. Not a default argument: Member is not complete until after the class.
    static Value MapOf();

    Kind GetKind() const { return static_cast<Kind>(data.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsInteger() const { return GetKind() == Kind::Integer; }
    /// True for whole numbers too.
    bool IsNumber() const { return IsInteger() || GetKind() == Kind::Number; }
    bool IsText() const { return GetKind() == Kind::Text; }
    bool IsList() const { return GetKind() == Kind::List; }
    bool IsMap() const { return GetKind() == Kind::Map; }

    bool AsBool() const;
    std::int64_t AsInteger() const;
    int AsInt() const;
    double AsDouble() const;
    float AsFloat() const;
    const std::string& AsText() const;
    const List& Items() const;
    const Map& Members() const;

    /// The member of that name, or null when this map has none.
    const Value* Find(std::string_view key) const;
    /// A member that must be there.
    const Value& operator[](std::string_view key) const;
    /// An item that must be there.
    const Value& At(std::size_t index) const;
    /// Fails on any other key, naming the nearest of these.
    void AllowKeys(std::initializer_list<std::string_view> keys) const;

    /// Adds or replaces a member; a null value becomes a map first.
    void Set(std::string_view key, Value value);
    /// Appends an item; a null value becomes a list first.
    void Push(Value value);
    /// Gives back the room that a list or map, grown an item at a time, keeps for more.
    void Fit();

    /// Throws a ContentError that points at this value.
    [[noreturn]] void Fail(std::string_view reason) const;
    void SetPlace(std::string_view fileName, int lineNumber);
    /// This value, counted as written where `other` was.
    Value PlacedAt(const Value& other) const;

    /// Compares the data only. The order of a map's members does not count.
    bool operator==(const Value& other) const;

private:
    [[noreturn]] void FailKind(std::string_view expected) const;

    std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<List>,
                 std::shared_ptr<Map>>
        data;
    const std::string* file = nullptr; // interned
    int line = 0;
};

struct Value::Member {
    std::string key;
    Value value;
};

/// `over` laid on top of `base`: maps merge member by member, anything else is replaced.
Value Merge(const Value& base, const Value& over);

} // namespace cubeburst
