#include "app/game.h"

#include <fmt/core.h>
#include <fmt/ranges.h>

#include "engine/animation/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/content/content.h"
#include "engine/input/input_system.h"
#include "engine/navigation/navigation_world.h"
#include "engine/net/http_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preferences.h"
#include "engine/ui/system/ui_system.h"
#include "frame/ui/save_notice.h"
#include "platform/links.h"
#include "platform/platform.h"

namespace cubeburst {

Game::Game(GameOptions gameOptions) : options(std::move(gameOptions)), engine(options.engine) {
    // A player's launch reads most of the content; the tests and the driver read a little of it.
    if (options.onDesktop) Content::ReadAhead();

    // Within each phase of a frame the systems run in this order.

    // Input and replies from outside
    engine.Add<InputSystem>(options.touch);
    engine.Add<HttpSystem>();

    // Physics and navigation
    engine.Add<PhysicsWorld>();
    engine.Add<NavigationWorld>();

    // Animation and sound
    engine.Add<AnimationSystem>();
    engine.Add<AudioSystem>(options.onDesktop ? AudioOutput::Device : AudioOutput::Silent);

    // Drawing
    engine.Add<Renderer>(options.window);

    // Screens
    engine.Add<UiSystem>();

    // Outside services
    Platform& platform = engine.Add<Platform>();
    if (options.onDesktop) platform.links = std::make_unique<DesktopLinks>();
}

void Game::Launch() {
    const std::string scene = options.scene.empty() ? Scenes::NameAt(0) : options.scene;
    if (Scenes::IndexOf(scene) < 0)
        throw std::runtime_error(fmt::format("there is no scene '{}'", scene));
    CreatePersistentObjects();
    Scenes::Load(scene);
    engine.FinishLoads();
}

std::string Game::Leave() {
    engine.Quit();
    DataFolder::FinishWrites();
    const SaveProblem problem = Preferences::Problem();
    if (problem == SaveProblem::None) return "";
    std::string line(SaveNotice::TextOf(problem));
    // The log may be held up with the rest, so the line itself says which files.
    if (problem == SaveProblem::Hung)
        line += fmt::format(" Not written: {}.", fmt::join(DataFolder::Unwritten(), ", "));
    return line;
}

void Game::CreatePersistentObjects() {
    Instantiate(Template("persistent"));
    if (options.tester) {
        Instantiate(Template("tester/statistics"));
        Instantiate(Template("tester/panel"));
    }
    engine.RunFrame(0, false);
}

} // namespace cubeburst
