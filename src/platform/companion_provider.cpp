/*
 * Builds a provider class out of C++ functions that keep a JSON map from each game's name to its
 * record. The writing methods share Update, which reads the file, merges in the changes and writes
 * only if something differs, so nothing is held in memory between calls. A missing or mistyped
 * argument throws a JavaError, while an empty game name makes a write answer false.
 */
#include "platform/companion_provider.h"

#include "engine/content/formats.h"
#include "engine/core/text.h"
#include "engine/storage/data_folder.h"

namespace cubeburst {
namespace {

constexpr const char* kFile = "companion.json";

std::string TextAt(const JavaArguments& arguments, std::size_t index) {
    if (index >= arguments.size()) throw JavaError("a Java argument is missing");
    return JavaCast<std::string>(arguments[index]);
}

// A file that is absent, unreadable as JSON or not a map counts as having no games, and the next
// change then replaces it.
Value ReadGames() {
    const std::optional<Value> games = ParseJson(DataFolder::Read(kFile).value_or(""));
    return games && games->IsMap() ? *games : Value::MapOf();
}

/// Lays the changes over the game's record, making one when there is none.
bool Update(const JavaArguments& arguments, Value::Map changes) {
    const std::string game = TextAt(arguments, 0);
    if (game.empty()) return false;
    const Value before = ReadGames();
    const Value after = Merge(before, Value::MapOf({{game, Value::MapOf(std::move(changes))}}));
    if (after != before) DataFolder::Write(kFile, ToJson(after, true));
    return true;
}

JavaValue InsertGame(const JavaArguments& arguments) {
    // No changes means that a new game gets an empty record and a known one keeps what it has.
    return Update(arguments, {});
}

JavaValue FinishGame(const JavaArguments& arguments) {
    return Update(arguments, {{"finished", true}});
}

JavaValue GetGame(const JavaArguments& arguments) {
    const Value games = ReadGames();
    const Value* game = games.Find(TextAt(arguments, 0));
    const Value* finished = game && game->IsMap() ? game->Find("finished") : nullptr;
    // The answer is text and not a bool, so a caller must cast it to a string. An unknown game
    // gives "False".
    return std::string(finished && *finished == Value(true) ? "True" : "False");
}

JavaValue SaveFinishedGame(const JavaArguments& arguments) {
    // The numbers arrive as text too. If either fails to parse, nothing is written and the answer
    // is false.
    const std::optional<int> coins = ParseInt(TextAt(arguments, 1));
    const std::optional<int> medals = ParseInt(TextAt(arguments, 2));
    const std::string chest = TextAt(arguments, 3);
    return coins && medals &&
           Update(arguments,
                  {{"finished", true}, {"coins", *coins}, {"medals", *medals}, {"chest", chest}});
}

} // namespace

JavaHandle MakeCompanionProviderClass() {
    const JavaHandle provider = LocalJavaObject::Make({
        {"setContext", [](const JavaArguments&) { return JavaValue(); }},
        {"InsertGame", InsertGame},
        {"GetGame", GetGame},
        {"Level6Finished", FinishGame},
        {"SaveFinishedGame", SaveFinishedGame},
    });
    return LocalJavaObject::Make(
        // NOLINTNEXTLINE(performance-no-automatic-move): each call hands out a copy
        {{"instance", [provider](const JavaArguments&) { return provider; }}});
}

} // namespace cubeburst
