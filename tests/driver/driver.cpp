/*
 * Turns a line of text into a command on the running game and answers with a map. Commands enter a
 * shared table when their Command objects are constructed. Execute() looks up the first word there
 * and lets the command read its arguments from the same Words, which shrinks as it is read. Any
 * standard exception on the way becomes an answer with ok false and the message.
 */
#include "driver/driver.h"

#include <map>

#include <fmt/core.h>

#include "engine/content/formats.h"
#include "engine/core/text.h"

namespace cubeburst {
namespace {

std::map<std::string_view, Value (*)(Driver&, Words&)>& Commands() {
    // Being local, the table exists by the first registration, whatever order static objects are
    // constructed in. Its keys are views, so a command's name has to outlive it, as a literal
    // does.
    static std::map<std::string_view, Value (*)(Driver&, Words&)> commands;
    return commands;
}

template <class T>
T Require(std::optional<T> parsed, std::string_view expected, std::string_view text) {
    if (!parsed) throw std::runtime_error(fmt::format("expected {}, found '{}'", expected, text));
    return std::move(*parsed);
}

} // namespace

bool Words::AtEnd() const {
    return Trim(rest).empty();
}

std::string Words::Word() {
    if (AtEnd()) throw std::runtime_error("the command needs more words");
    rest = Trim(rest);
    const bool quoted = rest.starts_with('"');
    if (quoted) rest.remove_prefix(1);
    // A quoted word runs to the next quote and may hold spaces or be empty; there is no escape for
    // a quote within it. From "a b" 3 with the quotes, the word is a b and the number remains.
    const std::size_t end = rest.find_first_of(quoted ? "\"" : " \t");
    if (quoted && end == rest.npos) throw std::runtime_error("a quote is never closed");
    std::string word(rest.substr(0, end));
    rest.remove_prefix(end == rest.npos ? rest.size() : end + 1);
    return word;
}

double Words::Number() {
    const std::string word = Word();
    return Require(ParseNumber(word), "a number", word);
}

int Words::Integer() {
    const std::string word = Word();
    return Require(ParseInt(word), "a whole number", word);
}

Vec3 Words::Point() {
    // Braces guarantee evaluation from left to right, so the words are read as x, y and z.
    return Decode<Vec3>(Value::ListOf({Number(), Number(), Number()}));
}

Object& Words::ObjectById() {
    const int id = Integer();
    const auto object = Decode<Ref<Object>>(id);
    if (!object) throw std::runtime_error(fmt::format("no object has the id {}", id));
    return *object;
}

Value Words::Json() {
    // Takes the whole remainder of the line, so JSON can only be a command's last argument.
    const std::string_view text = Trim(std::exchange(rest, {}));
    return Require(ParseJson(text), "JSON", text);
}

void Words::ExpectEnd() const {
    if (!AtEnd()) throw std::runtime_error(fmt::format("unexpected '{}'", Trim(rest)));
}

Driver::Command::Command(std::string_view name, Value (*run)(Driver&, Words&)) {
    Commands()[name] = run;
}

Value Driver::Execute(std::string_view line) {
    try {
        Words words(line);
        const std::string name = words.Word();
        const auto command = Commands().find(name);
        if (command == Commands().end())
            throw std::runtime_error(fmt::format("unknown command '{}'", name));
        const Value members = command->second(*this, words);
        // Only the command knows how many words it takes, so leftovers can be detected only after
        // it has run.
        words.ExpectEnd();
        return Merge(Value::MapOf({{"ok", true}}), members.IsNull() ? Value::MapOf() : members);
    } catch (const std::exception& error) {
        return Value::MapOf({{"ok", false}, {"error", error.what()}});
    }
}

void Driver::StepFrames(int count) {
    // Each frame lasts the same kFrame, so a count always covers the same stretch of game time;
    // zero or less runs nothing.
    for (int frame = 0; frame < count; ++frame) game.engine.RunFrame(kFrame, false);
}

} // namespace cubeburst
