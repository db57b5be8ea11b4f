/*
 * Provides the commands that concern the game as a whole: its status, its time, its scene and its
 * preferences. The static array at the end registers them by name as the program starts. Wrong
 * words are reported by throwing.
 */
#include "driver/driver.h"
#include "engine/prelude.h"
#include "engine/scene/scenes.h"
#include "frame/ui/ui_manager.h"
#include "platform/links.h"
#include "platform/platform.h"

namespace cubeburst {
namespace {

Value Status(Driver& driver, Words&) {
    return Value::MapOf({{"scene", Scenes::Active().name},
                         {"timeScale", Time::Scale()},
                         {"faults", Encode(Faults::All())},
                         {"links", Encode(Platform::Current().links->Opened())},
                         {"quitRequested", driver.game.engine.IsQuitRequested()}});
}

Value Step(Driver& driver, Words& words) {
    const double seconds = words.Number();
    if (seconds < 0) throw std::runtime_error("time only runs forwards");
    // Rounds to whole frames, but a positive time steps at least one: 0.1 gives 6 frames, 0.001
    // gives 1 and 0 gives none.
    driver.StepFrames(std::max(RoundToInt(seconds / Driver::kFrame), seconds > 0 ? 1 : 0));
    return Status(driver, words);
}

Value Load(Driver&, Words& words) {
    const std::string scene = words.Word();
    // Checked before loading, so that a wrong name leaves the current scene alone.
    if (Scenes::IndexOf(scene) < 0)
        throw std::runtime_error(fmt::format("there is no scene '{}'", scene));
    UIManager::LoadScene(scene);
    return {};
}

// Null removes the key. A truth value is kept as an integer, so storing true reads back as 1.
void StorePreference(const std::string& key, const Value& value) {
    if (value.IsNull()) {
        Preferences::DeleteKey(key);
    } else if (value.IsText()) {
        Preferences::SetString(key, value.AsText());
    } else if (value.IsInteger()) {
        Preferences::SetInt(key, value.AsInt());
    } else if (value.IsBool()) {
        Preferences::SetInt(key, value.AsBool() ? 1 : 0);
    } else {
        Preferences::SetFloat(key, value.AsFloat());
    }
}

Value Preference(Driver&, Words& words) {
    const std::string key = words.Word();
    // Without a second word this only reads. After a change, the answer is what is now stored.
    if (!words.AtEnd()) StorePreference(key, words.Json());
    return Value::MapOf({{"value", Preferences::Peek(key)}});
}

const Driver::Command commands[] = {
    {"status", Status}, {"step", Step}, {"load", Load}, {"pref", Preference}};

} // namespace
} // namespace cubeburst
