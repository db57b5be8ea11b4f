#pragma once

#include <string>
#include <string_view>

#include "app/game.h"
#include "engine/content/value.h"
#include "engine/scene/component.h"

namespace cubeburst {

/// The words after a command's name. Every read throws when the word is missing or wrong.
class Words {
public:
    explicit Words(std::string_view line) : rest(line) {}

    bool AtEnd() const;
    /// A word with blanks stands in double quotes.
    std::string Word();
    double Number();
    int Integer();
    Vec3 Point();
    /// The live object that an id stands for.
    Object& ObjectById();
    /// The rest of the line.
    Value Json();
    void ExpectEnd() const;

private:
    std::string_view rest;
};

/// Steps the whole game by commands instead of a clock. docs/driver.md lists them.
class Driver {
public:
    static constexpr double kFrame = 1.0 / 60;

    /// Registers a command. Its answer is a map of members, or null.
    struct Command {
        Command(std::string_view name, Value (*run)(Driver&, Words&));
    };

    explicit Driver(Game& game) : game(game) {}

    /// The answer always has `ok`, and `error` when that is false.
    Value Execute(std::string_view line);
    void StepFrames(int count);

    Game& game;
};

} // namespace cubeburst
