#include <map>

#include <nlohmann/json.hpp>

#include "engine/content/formats.h"

namespace cubeburst {
namespace {

constexpr int kDeepestNesting = 64;

// Reading uses the sorted tree: the ordered one takes quadratic time over a hostile reply.
Value FromTree(const nlohmann::json& tree) {
    if (tree.is_boolean()) return tree.get<bool>();
    if (tree.is_number_unsigned() && !std::in_range<std::int64_t>(tree.get<std::uint64_t>()))
        return tree.get<double>();
    if (tree.is_number_integer()) return tree.get<std::int64_t>();
    if (tree.is_number()) return tree.get<double>();
    if (tree.is_string()) return tree.get<std::string>();
    if (tree.is_array()) {
        Value::List items;
        for (const auto& item : tree) items.push_back(FromTree(item));
        return Value::ListOf(std::move(items));
    }
    if (!tree.is_object()) return {};
    Value::Map members;
    for (const auto& [key, item] : tree.items()) members.push_back({key, FromTree(item)});
    return Value::MapOf(std::move(members));
}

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
        for (const auto& [key, item] : value.Members()) members.emplace_back(key, ToTree(item));
        return map;
    }
    }
    return nullptr;
}

bool IsTooDeep(const nlohmann::json& tree, int depth) {
    if (!tree.is_structured()) return false;
    if (depth >= kDeepestNesting) return true;
    return std::any_of(tree.begin(), tree.end(),
                       [depth](const auto& item) { return IsTooDeep(item, depth + 1); });
}

} // namespace

std::optional<Value> ParseJson(std::string_view text) {
    const auto tree = nlohmann::json::parse(text, nullptr, false);
    if (tree.is_discarded() || IsTooDeep(tree, 0)) return std::nullopt;
    return FromTree(tree);
}

std::string ToJson(const Value& value, bool indented) {
    return ToTree(value).dump(indented ? 2 : -1, ' ', false,
                              nlohmann::json::error_handler_t::replace);
}

} // namespace cubeburst
