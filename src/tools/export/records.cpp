/*
 * Turns the contents of level scenes into records and builds a scene from such a record again.
 * Collecting searches a scene for one kind of object after another and keeps snapshots in groups;
 * placing first removes the scene's enemies, then puts the groups back and adds up what was
 * created. The game's record rests on the levels' records: they have to be collected before the
 * templates, whose identifiers are read from the levels' enemies.
 */
#include "tools/export/records.h"

#include "enemies/enemy_manager.h"
#include "engine/content/formats.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/object_builder.h"
#include "frame/scene_management.h"
#include "platform/java_bridge.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/weapons/player_weapons.h"
#include "tools/export/edited_scene.h"

namespace cubeburst {
namespace {

/// An enemy's head is tagged too, but belongs to the enemy.
void CollectEnemies(const Object& parent, std::vector<Ref<Object>>& enemies) {
    for (const Ref<Object>& child : parent.Children()) {
        // The object's own switch suffices, as the walk does not go below an inactive object; the
        // starting object itself is not tested.
        if (!child->IsActiveSelf()) continue;
        if (child->HasTag(Tag::Enemy)) {
            enemies.push_back(child);
        } else {
            CollectEnemies(*child, enemies);
        }
    }
}

std::vector<Ref<Object>> EnemiesIn(const Object& scene) {
    std::vector<Ref<Object>> enemies;
    CollectEnemies(scene, enemies);
    return enemies;
}

/// The inventory's parent, or the body that walks beside the inventory in that parent.
Ref<Object> PlayerIn(const Object& scene) {
    const Ref<PlayerWeapons> inventory = scene.GetInChildren<PlayerWeapons>();
    const Ref<Object> parent = inventory ? inventory->object().Parent() : nullptr;
    if (!parent) return {};
    const Ref<FPSRigidBodyWalker> walker = parent->Root()->GetInChildren<FPSRigidBodyWalker>();
    return walker ? Ref(&walker->object()) : parent;
}

std::vector<Ref<Object>> ObjectsWith(std::string_view className, const Object& scene) {
    std::vector<Ref<Object>> objects;
    for (const Component* component :
         scene.Collect(Class::Require(className, {}), true, Search::ActiveOnly))
        objects.emplace_back(&component->object());
    return objects;
}

} // namespace

RECORD(LevelProxy) {
    FIELDS(levelNumber, enemies, healthPickups, weaponPickups, ammoPickups, explosiveBarrels,
           spiderBots, ragdolls, playerPosition);
}

GameObjectProxyGroup LevelProxy::AllItemsOfType(std::string_view className, const Object& scene) {
    return GameObjectProxyGroup(ObjectsWith(className, scene));
}

void LevelProxy::CollectData(Object& scene) {
    enemies = GameObjectProxyGroup(EnemiesIn(scene));
    healthPickups = AllItemsOfType("HealthPickup", scene);
    weaponPickups = AllItemsOfType("WeaponPickupC17", scene);
    ammoPickups = AllItemsOfType("AmmoPickupC17", scene);
    explosiveBarrels = AllExplosiveBarrels(scene);
    spiderBots = AllSpiderBots(scene);
    ragdolls = AllItemsOfType("RemoveBody", scene);
    playerPosition = GetPlayerPosition(scene);
}

bool LevelProxy::isBarrel(const Object& object) {
    // A barrel is what shows none of the three signs of a spider bot; an object named "Spider 2"
    // is no barrel even without a controller or an agent.
    return !object.Get<CharacterController>() && !object.Get<NavMeshAgent>() &&
           !Contains(object.name, "Spider");
}

GameObjectProxyGroup LevelProxy::Explosives(const Object& scene, bool barrels) {
    std::vector<Ref<Object>> objects = ObjectsWith("ExplosiveObject", scene);
    // The two values of `barrels` split the list without overlap or remainder: true drops what
    // isBarrel refuses, false drops what it accepts.
    std::erase_if(objects,
                  [barrels](const Ref<Object>& object) { return isBarrel(*object) != barrels; });
    return GameObjectProxyGroup(objects);
}

std::optional<GameObjectProxy> LevelProxy::GetPlayerPosition(const Object& scene) {
    if (const Ref<Object> player = PlayerIn(scene)) return GameObjectProxy(*player);
    Log::Warning("Could not find player in scene");
    return std::nullopt;
}

void LevelProxy::DeleteGameObjects(const std::vector<Ref<Object>>& objects) {
    for (const Ref<Object>& object : objects) {
        if (!object) continue; // it went with its parent
        // CollectEnemies tests an object's own switch and not that of the scene above it, so its
        // finds can still arrive here inactive and take the other branch.
        if (object->IsActive()) {
            object->SetActive(false);
            object->Destroy();
        } else {
            ObjectBuilder::Discard(*object);
        }
    }
}

bool LevelProxy::PlacePlayer(Object& scene) const {
    const Ref<Object> present = AssetDatabase::IsOpen() ? PlayerIn(scene) : nullptr;
    // The caller has to make sure that `playerPosition` is set. With the asset database closed,
    // the scene's own player is not looked for and a new one is placed.
    if (!present) return playerPosition->PlaceInScene(&scene);
    // Checked here as well as in the paste, which returns nothing, so that a mismatch can be
    // counted as not created.
    if (!playerPosition->CanPasteOntoGameObject(*present)) return false;
    playerPosition->PasteProxyObjectsIntoComponents(*present);
    return true;
}

PlacedInSceneResults LevelProxy::AddDataToScene(Object& scene) const {
    DeleteGameObjects(EnemiesIn(scene));
    // The enemies' result starts the total, and `place` adds just counts to it, so `total.parent`
    // stays the enemies' parent that gets the manager below.
    PlacedInSceneResults total = enemies.PlaceInScene(scene, GameObjectProxyGroup::kEnemies);
    const auto place = [&](const std::optional<GameObjectProxyGroup>& group,
                           std::string_view parentName) {
        // An absent group leaves no trace, whereas one that is present but empty still gets its
        // parent object.
        if (!group) return;
        const PlacedInSceneResults results = group->PlaceInScene(scene, parentName);
        total.objectsCreated += results.objectsCreated;
        total.objectsNotCreated += results.objectsNotCreated;
    };

    // A spider bot that is tagged as an enemy was collected twice, but is one enemy.
    std::optional<GameObjectProxyGroup> otherSpiderBots = spiderBots;
    if (spiderBots)
        std::erase_if(otherSpiderBots->objects, [this](const GameObjectProxy& bot) {
            // Bots are matched by name and component values. With 3 enemies, one of them among 2
            // spider bots, 3 are placed above and 1 further down.
            return std::ranges::count(enemies.objects, bot) > 0;
        });

    place(healthPickups, "Health Pickups");
    place(weaponPickups, "Weapon Pickups");
    place(ammoPickups, "Ammo Pickups");
    place(explosiveBarrels, "Barrels");
    place(otherSpiderBots, GameObjectProxyGroup::kEnemies);
    place(ragdolls, "Ragdolls");
    if (playerPosition) total.Count(PlacePlayer(scene));

    const Ref<EnemyManager> manager = total.parent->Get<EnemyManager>()
                                          ? total.parent->Get<EnemyManager>()
                                          : total.parent->Add<EnemyManager>();
    // These run after the last group is placed, so that the spider bots added under the same
    // parent are there as well.
    manager->FindCubeManager();
    manager->FindEnemies();
    manager->SetEnemies();
    return total;
}

RECORD(GameProxy) {
    FIELDS(exporterVersion, prefabs, levels, bundleIdentifier, productName, companyName, version,
           bundleVersionCode, timeStamp, title);
}

std::string GameProxy::PathToLevel(int levelNumber) {
    if (std::filesystem::is_directory("Assets/_Tarnwick/Scenes/Gameplay"))
        return fmt::format("Assets/_Tarnwick/Scenes/Gameplay/Level{0}.yaml", levelNumber);
    if (std::filesystem::is_directory("Assets/_Scenes"))
        return fmt::format("Assets/_Scenes/Level{0}.yaml", levelNumber);
    return {};
}

void GameProxy::CollectData() {
    if (!AssetDatabase::IsOpen()) return;
    levels.clear();
    for (int index = 0; index < Scenes::Count(); ++index) {
        const std::string name = Scenes::NameAt(index);
        if (EditedScene::LevelNumber(name) > 0) levels.push_back(EditedScene(name).Collect());
    }
    // The build's order need not be that of the numbers: 1, 10, 2 becomes 1, 2, 10.
    std::ranges::sort(levels, {}, &LevelProxy::levelNumber);
    CollectPrefabData();
    CollectBuildSettingsData();
}

void GameProxy::CollectPrefabData() {
    prefabs = {};
    for (const std::string& guid : GetPrefabReferences()) {
        // A reference that yields no template is passed over silently, so there can be fewer
        // templates than identifiers.
        if (const Ref<Object> prefab = AssetReference::Stored(guid).AsTemplate())
            prefabs.objects.emplace_back(*prefab);
    }
}

void GameProxy::CollectBuildSettingsData() {
    const LocalDate now = Time::Today();
    exporterVersion = version = CUBEBURST_VERSION;
    bundleIdentifier = kApplicationId;
    productName = "Cubeburst";
    companyName = "Halvenmoor Studio";
    bundleVersionCode = ParseInt(Trim(Content::Text("BVCText"))).value_or(0);
    // Local time without an offset. The padding, which writes month 3 as 03, makes the stamps sort
    // by time as text.
    timeStamp = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", now.year, now.month, now.day,
                            now.hour, now.minute, now.second);
}

std::vector<AssetReference> GameProxy::GetAllAssetReferences() const {
    std::vector<AssetReference> references;
    AppendAssetReferences(references, levels);
    references.push_back(title);
    AppendAssetReferences(references, prefabs.objects);
    return references;
}

std::set<std::string> GameProxy::GetPrefabReferences() const {
    std::set<std::string> guids;
    // Levels report the templates of their enemies alone, so those of pickups and barrels do not
    // get in by themselves. A template used in several levels is kept once.
    for (const LevelProxy& level : levels) guids.merge(level.GetPrefabReferences());
    return guids;
}

LevelProxy ReadLevelRecord(std::string_view text, const std::string& fileName) {
    const std::optional<Value> record = ParseJson(text);
    if (!record) throw ContentError(fmt::format("{}: is not JSON", fileName));
    try {
        Value::Map members = record->Members();
        // The filter covers the record's own members; a null deeper inside is left for the
        // decoder.
        std::erase_if(members,
                      [](const Value::Member& member) { return member.value.IsNull(); }); // absent
        return Decode<LevelProxy>(Value::MapOf(std::move(members)));
    } catch (const ContentError& error) {
        throw ContentError(fmt::format("{}: is not a level's record: {}", fileName, error.what()));
    }
}

} // namespace cubeburst
