/*
 * Sets up, drives and tears down a whole game for each test. The constructor fills in the folders
 * and calls Restart, which stops the running game, if there is one, and builds a new game with a
 * driver on it. Stop also checks for faults, so every restart and the end of the test fail on
 * those not taken before.
 */
#include "support/scene_test.h"

#include "engine/content/formats.h"
#include "engine/scene/scenes.h"

namespace cubeburst {

SceneTest::SceneTest() {
    options.engine.contentFolder = FindContentFolder();
    options.engine.dataFolder = dataFolder.path;
    Restart();
}

SceneTest::~SceneTest() {
    Stop();
}

void SceneTest::Stop() {
    if (!game) return;
    game->engine.Quit();
    // The driver is built on the game and has to go first.
    driver.reset();
    game.reset();
    // Checked after the game is destroyed, so faults from its shutdown count too. Taking them also
    // clears them for the next game.
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

void SceneTest::Restart() {
    Stop();
    driver.emplace(game.emplace(options));
}

void SceneTest::Launch(const std::string& scene) {
    options.scene = scene;
    Restart();
    game->Launch();
}

void SceneTest::Load(std::string_view yaml, const std::string& sceneName) {
    const Value document = ParseYaml(yaml, sceneName);
    // A bare list is wrapped as the "objects" of a scene; a map is used as it stands.
    Content::ProvideDocument("scenes/" + sceneName,
                             document.IsList() ? Value::MapOf({{"objects", document}}) : document);
    Scenes::Load(sceneName);
    game->engine.FinishLoads();
    // A broken scene would otherwise show up as a puzzling failure further down.
    if (Scenes::Active().name != sceneName) throw std::runtime_error("the scene did not load");
}

bool SceneTest::StepUntil(const std::function<bool()>& condition, double maxSeconds) {
    double waited = 0;
    while (waited < maxSeconds) {
        if (condition()) return true;
        StepFrames();
        waited += Driver::kFrame;
    }
    // Looks once more, since the last step may have met the condition.
    return condition();
}

Value SceneTest::Drive(std::string_view command) {
    Value answer = driver->Execute(command);
    if (!answer["ok"].AsBool())
        throw std::runtime_error(fmt::format("{}: {}", command, answer["error"].AsText()));
    return answer;
}

Ref<Object> SceneTest::Find(std::string_view path) {
    const std::string ending = fmt::format("/{}", path);
    for (const Ref<Transform>& transform : FindAll<Transform>(Search::IncludeInactive)) {
        Object& object = transform->object();
        // The leading slashes make whole names match: "Door" finds "/Hall/Door" but not
        // "/Hall/TrapDoor". The name test comes first and spares building most paths.
        if (path.ends_with(object.name) && ("/" + object.Path()).ends_with(ending)) return &object;
    }
    throw std::runtime_error(fmt::format("there is no object '{}'", path));
}

std::vector<std::string> SceneTest::TakeFaults() {
    std::vector<std::string> faults = Faults::All();
    Faults::Clear();
    return faults;
}

void PrintTo(const Value& value, std::ostream* out) {
    *out << ToJson(value);
}

} // namespace cubeburst
