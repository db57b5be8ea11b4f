#pragma once

#include <optional>

#include "tools/export/snapshots.h"

namespace cubeburst {

/// Everything that a designer has placed in one level. `scene` is the parent of the scene's top
/// objects; what is switched off below it is left out.
struct LevelProxy {
    DECLARE_RECORD(LevelProxy);

    void CollectData(Object& scene);
    /// Replaces the scene's enemies by the record's and adds the rest. A player that the scene
    /// already has takes the record's values.
    PlacedInSceneResults AddDataToScene(Object& scene) const;

    static GameObjectProxyGroup AllItemsOfType(std::string_view className, const Object& scene);
    static GameObjectProxyGroup AllExplosiveBarrels(const Object& scene) {
        return Explosives(scene, true);
    }
    static GameObjectProxyGroup AllSpiderBots(const Object& scene) {
        return Explosives(scene, false);
    }
    static bool isBarrel(const Object& object);
    static std::optional<GameObjectProxy> GetPlayerPosition(const Object& scene);
    static void DeleteGameObjects(const std::vector<Ref<Object>>& objects);

    std::vector<AssetReference> GetAllAssetReferences() const {
        return enemies.GetAllAssetReferences();
    }
    std::set<std::string> GetPrefabReferences() const { return enemies.GetPrefabReferences(); }

    int levelNumber = 0;
    GameObjectProxyGroup enemies, healthPickups, weaponPickups, ammoPickups;
    std::optional<GameObjectProxyGroup> explosiveBarrels, spiderBots, ragdolls;
    std::optional<GameObjectProxy> playerPosition;

private:
    static GameObjectProxyGroup Explosives(const Object& scene, bool barrels);
    bool PlacePlayer(Object& scene) const;
};

/// The record of the whole game.
struct GameProxy {
    DECLARE_RECORD(GameProxy);

    /// Where the projects of earlier generations kept a level's scene, seen from the working
    /// directory; empty outside such a project.
    static std::string PathToLevel(int levelNumber);

    /// Every numbered level, the templates of their enemies, and the build's identity.
    void CollectData();
    void CollectPrefabData();
    void CollectBuildSettingsData();

    std::vector<AssetReference> GetAllAssetReferences() const;
    std::set<std::string> GetPrefabReferences() const;

    std::string exporterVersion = "unknown";
    GameObjectProxyGroup prefabs;
    std::vector<LevelProxy> levels;
    std::string bundleIdentifier, productName, companyName, version;
    int bundleVersionCode = 0;
    std::string timeStamp;
    AssetReference title;
};

/// A level's record as `collect` writes it, in which null stands for absent. Throws a ContentError
/// that names `fileName` when the text is not one.
LevelProxy ReadLevelRecord(std::string_view text, const std::string& fileName);

} // namespace cubeburst
