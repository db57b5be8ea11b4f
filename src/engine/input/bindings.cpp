/*
 * Reads and writes the input bindings, and finds buttons, axes and labels in them by name. The
 * codecs check key and controller names during decoding, so a bad one fails at its place in the
 * content. An unknown button or axis throws with a suggestion, whereas a missing label falls back
 * to the name in capitals.
 */
#include "engine/input/bindings.h"

#include "engine/window/window.h"

namespace cubeburst {
namespace {

// Returns a reference into the map, so it is good only while that entry exists. The list of known
// names is built only on failure.
template <class Map>
const auto& Lookup(const Map& map, std::string_view kind, std::string_view name) {
    if (const auto found = map.find(name); found != map.end()) return found->second;
    std::vector<std::string_view> known;
    for (const auto& entry : map) known.push_back(entry.first);
    throw ContentError(UnknownName(kind, name, known));
}

} // namespace

ASSET(InputBindings, "input");
RECORD(InputBindings) {
    FIELDS(buttons, axes, labels);
}
RECORD(ButtonBinding) {
    FIELDS(keys, pad);
}
RECORD(AxisBinding) {
    FIELDS(negative, positive, pad, mouse, scale);
}

void Codec<KeyName>::Read(KeyName& key, const Value& value, const Reading&) {
    key.name = Decode<std::string>(value);
    // The wheel names are compared first, as they count as keys without having to be known to the
    // window.
    if (key.name != kWheelUp && key.name != kWheelDown && !Window::IsKeyName(key.name)) {
        value.Fail(fmt::format("unknown key '{}'", key.name));
    }
}

Value Codec<KeyName>::Write(const KeyName& key) {
    return key.name;
}

void Codec<PadName>::Read(PadName& pad, const Value& value, const Reading&) {
    pad.name = value.AsText();
    // A plus with something after it joins a chord, while one at the very end is a direction.
    // "back+leftx-" gives held "back", name "leftx" and direction -1; "leftx+" gives no modifier.
    if (const std::size_t plus = pad.name.find('+');
        plus != std::string::npos && plus + 1 < pad.name.size()) {
        pad.held = pad.name.substr(0, plus);
        pad.name.erase(0, plus + 1);
    }
    // The direction must be read before the next line takes the sign off.
    pad.direction = pad.name.ends_with('-') ? -1 : 1;
    if (pad.name.ends_with('-') || pad.name.ends_with('+')) pad.name.pop_back();
    const auto check = [&](const std::string& name) {
        if (!Window::IsPadName(name))
            value.Fail(fmt::format("unknown controller input '{}'", name));
    };
    // Both parts are checked only now, as the modifier and the sign have to be split off the bare
    // name first.
    if (!pad.held.empty()) check(pad.held);
    check(pad.name);
}

// A positive direction is left out, being what reading assumes: "leftx+" is written as "leftx" and
// reads back the same.
Value Codec<PadName>::Write(const PadName& pad) {
    const std::string input = pad.direction < 0 ? pad.name + "-" : pad.name;
    return pad.held.empty() ? input : pad.held + "+" + input;
}

const ButtonBinding& InputBindings::ButtonNamed(std::string_view name) const {
    return Lookup(buttons, "button", name);
}

const AxisBinding& InputBindings::AxisNamed(std::string_view name) const {
    return Lookup(axes, "axis", name);
}

std::string InputBindings::Label(const std::string& name) const {
    const auto found = labels.find(name);
    return found == labels.end() ? ToUpper(name) : found->second;
}

// A chord's parts are labelled one by one, so each can have its own entry in `labels`.
std::string InputBindings::Label(const PadName& pad) const {
    return pad.held.empty() ? Label(pad.name) : Label(pad.held) + "+" + Label(pad.name);
}

// Gathers modifiers from the buttons and from both button sides of the axes. As it is a set, one
// shared by several chords appears once.
std::set<std::string, std::less<>> InputBindings::Modifiers() const {
    std::set<std::string, std::less<>> held;
    const auto collect = [&](const ButtonBinding& button) {
        for (const PadName& pad : button.pad) {
            if (!pad.held.empty()) held.insert(pad.held);
        }
    };
    for (const auto& [name, button] : buttons) collect(button);
    for (const auto& [name, axis] : axes) {
        collect(axis.negative);
        collect(axis.positive);
    }
    return held;
}

} // namespace cubeburst
