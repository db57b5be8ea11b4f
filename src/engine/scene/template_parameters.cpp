/*
 * Turns a template's document into a plain one for a given set of arguments. FillParameters lays
 * the arguments over the declared defaults, drops the declaration and passes the rest to Fill,
 * which walks it recursively and rebuilds its lists and maps. FillText replaces the placeholders
 * in each text with a `$`, and an unknown name fails at the value that used it.
 */
#include "engine/scene/template_parameters.h"

#include <fmt/core.h>

#include "engine/content/formats.h"
#include "engine/core/text.h"

namespace cubeburst {
namespace {

[[noreturn]] void FailUnknown(std::string_view name, const Value& parameters, const Value& usedAt) {
    std::vector<std::string_view> known;
    for (const auto& [key, value] : parameters.Members()) known.push_back(key);
    usedAt.Fail(UnknownName("parameter", name, known));
}

const Value& LookUp(std::string_view name, const Value& parameters, const Value& usedAt) {
    const Value* value = parameters.Find(name);
    if (!value) FailUnknown(name, parameters, usedAt);
    return *value;
}

// A text that is `$` and a letter onwards becomes the argument itself, type and all: with n = 3,
// `$n` gives the number 3, while `box${n}` gives the text `box3`. All that follows the `$` is the
// name. `$5` stays as it is, for want of a letter.
Value FillText(const Value& value, const Value& parameters) {
    std::string_view text = value.AsText();
    if (text.size() > 1 && text[0] == '$' && std::isalpha(static_cast<unsigned char>(text[1]))) {
        return LookUp(text.substr(1), parameters, value);
    }
    std::string filled;
    for (std::size_t open = text.find("${"); open != text.npos; open = text.find("${")) {
        const std::size_t close = text.find('}', open);
        if (close == text.npos) value.Fail("'${' is never closed");
        const Value& argument = LookUp(text.substr(open + 2, close - open - 2), parameters, value);
        filled.append(text.substr(0, open))
            .append(argument.IsText() ? argument.AsText() : ToJson(argument));
        // Only the unread rest is searched again, so a `${` inside an argument is copied and not
        // filled.
        text.remove_prefix(close + 1);
    }
    return Value(filled.append(text)).PlacedAt(value);
}

Value Fill(const Value& value, const Value& parameters) {
    if (value.IsText()) return Contains(value.AsText(), "$") ? FillText(value, parameters) : value;
    if (value.IsList()) {
        Value::List items = value.Items();
        for (Value& item : items) item = Fill(item, parameters);
        return Value::ListOf(std::move(items)).PlacedAt(value);
    }
    if (!value.IsMap()) return value;
    Value::Map members = value.Members();
    // Keys are left alone; only the members' values are filled.
    for (auto& [key, member] : members) member = Fill(member, parameters);
    return Value::MapOf(std::move(members)).PlacedAt(value);
}

} // namespace

Value FillParameters(const Value& document, const Value& arguments) {
    const Value* declared = document.Find("params");
    Value parameters = declared ? *declared : Value::MapOf();
    Value handedOn;
    if (!arguments.IsNull()) {
        for (const auto& [name, argument] : arguments.Members()) {
            const bool own = parameters.Find(name) != nullptr;
            // An undeclared argument is an error unless the document extends another template,
            // which may declare it.
            if (!own && !document.Find("template")) FailUnknown(name, parameters, argument);
            (own ? parameters : handedOn).Set(name, argument);
        }
    }

    Value filled = document;
    // Without `params` nothing is filled, and any `$` stays in the text.
    if (declared) {
        Value::Map members = document.Members();
        std::erase_if(members, [](const Value::Member& member) { return member.key == "params"; });
        filled = Fill(Value::MapOf(std::move(members)).PlacedAt(document), parameters);
    }
    return handedOn.IsNull() ? filled
                             : Merge(filled, Value::MapOf({{"with", handedOn}})).PlacedAt(document);
}

} // namespace cubeburst
