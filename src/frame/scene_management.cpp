/*
 * Reads levels and their numbers out of scene names, by the text "Level" and by what stands at the
 * fixed position after its five letters.
 */
#include "frame/scene_management.h"

#include "engine/prelude.h"

namespace cubeburst {
namespace {

constexpr std::size_t kNumberStart = SceneName::kLevel.size();

std::optional<int> NumberInName(std::string_view name) {
    if (!Contains(name, SceneName::kLevel)) return std::nullopt;
    // A name that contains "Level" has at least five characters, so substr cannot throw.
    return ParseInt(name.substr(kNumberStart));
}

} // namespace

std::string SceneName::OfLevel(int number) {
    return fmt::format("{}{}", kLevel, number);
}

int SceneManagement::MenuIndex() {
    return Scenes::IsLoaded(SceneName::kMenu) ? Scenes::IndexOf(SceneName::kMenu) : -1;
}

bool SceneManagement::IsLevel() {
    const std::string& name = Name();
    if (name.size() <= kNumberStart) return false;
    return Contains(name, SceneName::kExtraLevel) ||
           (name[kNumberStart] >= '0' && name[kNumberStart] <= '9');
}

int SceneManagement::LevelIndex() {
    if (!IsLevel()) return kNoLevel;
    // IsLevel needs only a digit in sixth place, so a scene named "Arena2" counts as level 1.
    if (!Contains(Name(), SceneName::kLevel)) return 1;
    return NumberInName(Name()).value_or(kNoLevel);
}

int SceneManagement::GetLevelNum() {
    return NumberInName(Name()).value_or(0);
}

} // namespace cubeburst
