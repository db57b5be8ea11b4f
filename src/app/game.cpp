#include "app/game.h"

#include <fmt/core.h>

#include "engine/scene/scenes.h"

namespace cubeburst {

Game::Game(GameOptions gameOptions) : options(std::move(gameOptions)), engine(options.engine) {
    // Within each phase of a frame the systems run in this order.

    // Input and replies from outside

    // Physics and navigation

    // Animation and sound

    // Drawing

    // Screens

    // Outside services
}

void Game::Launch() {
    const std::string scene = options.scene.empty() ? Scenes::NameAt(0) : options.scene;
    if (Scenes::IndexOf(scene) < 0)
        throw std::runtime_error(fmt::format("there is no scene '{}'", scene));
    CreatePersistentObjects();
    Scenes::Load(scene);
    engine.FinishLoads();
}

void Game::CreatePersistentObjects() {
    Instantiate(Template("persistent"));
    engine.RunFrame(0, false);
}

} // namespace cubeburst
