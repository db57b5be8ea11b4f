/*
 * Converts between JSON text and Value through nlohmann's library. Parsing is driven by events: an
 * opening bracket pushes a Container, a value goes into the innermost one, and a closing bracket
 * pops it and adds the finished list or map to its parent, until the outermost value lands in the
 * result. A handler that returns false stops the parse, which ParseJson turns into nothing.
 * Writing builds the library's ordered tree recursively and dumps it.
 */
#include <map>

#include <nlohmann/json.hpp>

#include "engine/content/formats.h"

namespace cubeburst {
namespace {

constexpr std::size_t kDeepestNesting = 64;

/// Builds a value with its members in the order written. The library's own ordered tree would take
/// quadratic time over a hostile reply.
class ValueReader final : public nlohmann::json::json_sax_t {
public:
    Value result;

    bool null() override { return Add({}); }
    bool boolean(bool flag) override { return Add(flag); }
    bool number_integer(std::int64_t number) override { return Add(number); }
    bool number_unsigned(std::uint64_t number) override {
        // The parser reports non-negative integers here, small ones included. 9223372036854775807
        // still fits and stays an integer; one more is kept as a double.
        return std::in_range<std::int64_t>(number) ? Add(number) : Add(static_cast<double>(number));
    }
    bool number_float(double number, const std::string&) override { return Add(number); }
    bool string(std::string& text) override { return Add(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_array(std::size_t) override { return Open(); }
    bool start_object(std::size_t) override { return Open(); }
    bool end_array() override { return Add(Value::ListOf(Close().items)); }
    bool end_object() override { return Add(Value::MapOf(Close().members)); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override {
        return false;
    }

    /// A repeated key keeps its first place and takes its last value.
    bool key(std::string& name) override {
        Container& map = open.back();
        const auto [place, isNew] = map.places.emplace(name, map.members.size());
        // In {"a":1,"b":2,"a":3} the third key finds place 0, so nothing is added and the 3
        // overwrites the 1.
        if (isNew) map.members.push_back({name, {}});
        map.current = place->second;
        return true;
    }

private:
    struct Container {
        Value::List items;
        Value::Map members;
        std::map<std::string, std::size_t> places;
        std::size_t current = 0; // the member whose value comes next
    };

    bool Open() {
        open.emplace_back();
        // 64 open levels pass and the 65th ends the parse, which also bounds the depth for code
        // that later walks the value recursively.
        return open.size() <= kDeepestNesting;
    }

    Container Close() {
        Container closed = std::move(open.back());
        open.pop_back();
        return closed;
    }

    bool Add(Value value) {
        // A key arrives before its value and has already added a member, so an open container
        // without members must be an array.
        if (open.empty()) {
            result = std::move(value);
        } else if (Container& parent = open.back(); parent.members.empty()) {
            parent.items.push_back(std::move(value));
        } else {
            parent.members[parent.current].value = std::move(value);
        }
        return true;
    }

    std::vector<Container> open;
};

nlohmann::ordered_json ToTree(const Value& value) {
    using Tree = nlohmann::ordered_json;
    switch (value.GetKind()) {
    case Value::Kind::Null: break;
    case Value::Kind::Bool: return value.AsBool();
    case Value::Kind::Integer: return value.AsInteger();
    case Value::Kind::Number: return value.AsDouble();
    case Value::Kind::Text: return value.AsText();
    case Value::Kind::List: {
        Tree list = Tree::array();
        for (const Value& item : value.Items()) list.push_back(ToTree(item));
        return list;
    }
    case Value::Kind::Map: {
        Tree map = Tree::object();
        auto& members = map.get_ref<Tree::object_t&>();
        members.reserve(value.Members().size());
        // Appending skips the key search that the ordered map makes on a normal insert, so the
        // keys must already be distinct.
        for (const auto& [key, item] : value.Members()) members.emplace_back(key, ToTree(item));
        return map;
    }
    }
    return nullptr;
}

} // namespace

std::optional<Value> ParseJson(std::string_view text) {
    ValueReader reader;
    // The text `null` succeeds and gives a null Value, which is not the same as nothing.
    if (!nlohmann::json::sax_parse(text, &reader)) return std::nullopt;
    return std::move(reader.result);
}

std::string ToJson(const Value& value, bool indented) {
    // An indent of -1 means a single line. Bytes that are not valid UTF-8 become U+FFFD, where the
    // default handler would throw.
    return ToTree(value).dump(indented ? 2 : -1, ' ', false,
                              nlohmann::json::error_handler_t::replace);
}

} // namespace cubeburst
