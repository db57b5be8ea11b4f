/*
 * Command line tool with two commands: `collect` writes the record of one scene or of the whole
 * game, and `place` adds a level's record to a scene and writes the outcome as a new scene file.
 * Run parses the words, starts the engine and the asset database, and hands over to Collect or
 * Place. The exit code is 0 on success, 1 when some objects could not be created, and 2 when an
 * exception reaches main.
 */
#include <CLI/CLI.hpp>

#include "app/options.h"
#include "engine/content/formats.h"
#include "engine/scene/scenes.h"
#include "engine/storage/data_folder.h"
#include "tools/export/edited_scene.h"

namespace cubeburst {
namespace {

namespace fs = std::filesystem;

void WriteRecord(const fs::path& file, const Value& record) {
    ReplaceFile(file, ToJson(record, true) + "\n");
}

LevelProxy ReadLevel(const fs::path& file) {
    const std::optional<std::string> text = ReadFile(file);
    if (!text) throw ContentError(fmt::format("{}: cannot be read", file.string()));
    return ReadLevelRecord(*text, file.string());
}

// The words are counted here because their number depends on the flag: `collect --all FILE` leaves
// one, `collect SCENE FILE` two.
void Collect(bool all, const std::vector<std::string>& words) {
    if (words.size() != (all ? 1u : 2u))
        throw std::invalid_argument("collect takes SCENE FILE, or --all FILE");
    if (!all) return WriteRecord(words[1], Encode(EditedScene(words[0]).Collect()));
    GameProxy game;
    game.CollectData();
    WriteRecord(words[0], Encode(game));
}

/// False when anything was not created.
bool Place(const fs::path& file, const std::string& sceneName, const fs::path& output,
           const AssetDatabase& database) {
    for (const fs::path& source : {file, Content::Folder() / "scenes" / (sceneName + ".yaml")}) {
        std::error_code missing;
        // Compares the files themselves and not the spelling of their paths. An output that does
        // not exist yet sets the error code and counts as different, so it passes.
        if (fs::equivalent(source, output, missing))
            throw std::invalid_argument(
                fmt::format("{} is the source, and is left as it is", output.string()));
    }
    const LevelProxy level = ReadLevel(file);
    const EditedScene scene(sceneName);
    const PlacedInSceneResults results = level.AddDataToScene(scene.Root());

    // The scene may, for one, still refer to an enemy that is gone.
    const std::string yaml = ToYaml(scene.Document(database));
    // The new text is provided under the output's stem, so "out/Test.yaml" becomes "scenes/Test",
    // and is verified before the file is replaced. If verification throws, the output stays as it
    // was.
    Content::Provide("scenes/" + output.stem().string(), yaml);
    Scenes::Verify(output.stem().string());
    ReplaceFile(output, yaml);
    fmt::print("{} objects created, {} not created\n", results.objectsCreated,
               results.objectsNotCreated);
    // The output has been written by now even when this is false.
    return results.objectsNotCreated == 0;
}

int Run(int argc, char** argv) {
    CLI::App app("Carries what is placed in a level from one generation of templates to the next");
    app.require_subcommand(1);
    bool all = false;
    // Both commands fill this list, which works because exactly one of them is required per run.
    std::vector<std::string> words;
    CLI::App* collect = app.add_subcommand("collect", "Write a record: SCENE FILE, or --all FILE");
    collect->add_flag("--all", all, "The record of the whole game");
    collect->add_option("words", words)->type_name("[SCENE] FILE")->required();
    CLI::App* place =
        app.add_subcommand("place", "Place a level's record in a scene: FILE SCENE OUTPUT");
    place->add_option("words", words)->type_name("FILE SCENE OUTPUT")->expected(3)->required();
    // Returns from Run on a wrong command line or a request for help, before the engine is
    // started.
    CLI11_PARSE(app, argc, argv);

    // Its own folder keeps the tool's log apart from the player's saves.
    const Engine engine(
        {.contentFolder = FindContentFolder(), .dataFolder = DataFolder::DefaultPath() / "export"});
    // Declared after the engine and therefore destroyed before it. It stays alive during both
    // commands, though only Place receives it.
    const AssetDatabase database;
    if (collect->parsed()) {
        Collect(all, words);
        return 0;
    }
    if (Place(words[0], words[1], words[2], database)) return 0;
    fmt::print(stderr, "The reasons are in {}\n", (DataFolder::Path() / "cubeburst.log").string());
    return 1;
}

} // namespace
} // namespace cubeburst

int main(int argc, char** argv) {
    try {
        return cubeburst::Run(argc, argv);
    } catch (const std::exception& error) {
        fmt::print(stderr, "cubeburst-export: {}\n", error.what());
        return 2;
    }
}
