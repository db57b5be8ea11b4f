/*
 * Checks the level export tool from its smallest pieces up to the built program. Snapshots written
 * as short YAML text are converted between generations of objects, captured from live components
 * and pasted back, and compared for equality and hash. The later tests run the program in a folder
 * of their own: collect writes a level's record, place merges that record into a scene, and the
 * resulting scene is then loaded and played. Snapshots refer to components by position, so many
 * checks depend on the order in which each kind lists them.
 */
#include <fstream>

#include "enemies/ground/enemy.h"
#include "enemies/stats.h"
#include "engine/content/formats.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/data_folder.h"
#include "support/campaign.h"
#include "support/marksman.h"
#include "support/process.h"
#include "tools/export/converters.h"
#include "tools/export/edited_scene.h"
#include "tools/export/recognition.h"

namespace cubeburst {
namespace {

using testing::HasSubstr;
using enum RecognizedType;

/// A stored snapshot of that kind: defaults, and over them the values given by component name.
GameObjectProxy Stored(RecognizedType kind, const std::string& values) {
    // The text is the inside of a YAML flow map, keyed by component name, with an optional "name"
    // for the object itself. A component that the kind doesn't have is passed over without an
    // error, so a misspelt key leaves the defaults in place.
    const Value given = ParseYaml("{" + values + "}", "snapshot");
    GameObjectProxy snapshot;
    snapshot.name = DecodeOr<std::string>(given, "name", "Old");
    // The enumerator's number is the index into the table of recognized types, so both must keep
    // the same order. Components are appended in the table's order, which the tests that index
    // into components rely on.
    for (const std::string& name :
         GameObjectIdentifier::RecognizedTypes().at(static_cast<std::size_t>(kind))) {
        ComponentDetails& entry = snapshot.components.emplace_back();
        entry.name = name;
        entry.proxy = ComponentProxy::Create(name);
        if (const Value* own = given.Find(name)) entry.proxy->Set(*own);
    }
    return snapshot;
}

// Converts an old snapshot onto a default one of the new kind and compares the result with a
// snapshot built from the expected text. A field left out of that text must therefore come out at
// its default, which also catches values that should have been dropped.
TEST(Converters, CarryTheOldValuesOver) {
    struct Case {
        RecognizedType from, to;
        std::string old, expected;
    };
    // The four ranges have different numbers, so that two of them swapped in the conversion would
    // show.
    const std::string ai = "AI: {walkSpeed: 2, runSpeed: 7, targetPlayer: false, Mine: true, "
                           "dontComeCloserRange: 1, shootRange: 2, attackRange: 3, "
                           "listenRange: 4, skinMaterial: materials/skin}, CharacterController: "
                           "{radius: 0.4, height: 1.7}, AudioSource: {volume: 0.5}";
    // What the AI values above become. The ranges don't keep their names: shootRange 2 turns into
    // attack, while attackRange 3 turns into follow. Likewise targetPlayer gives attack: false and
    // Mine gives explode: true.
    const std::string mind = "walk: 2, run: 7, _behaviour: {attack: false, explode: true}, "
                             "_distance: {stop: 1, attack: 2, follow: 3, listen: 4}";
    const std::string body =
        "NavMeshAgent: {radius: 0.4, height: 1.7}, AudioSource: {volume: 0.5}, ";
    const std::string enemy = body + "Enemy: {skinMaterial: materials/skin, " + mind + "}";
    const std::string attack = ", CharacterDamage: {hitPoints: 80}, NPCAttack: {range: 50, "
                               "fireRate: 0.1, burstShots: 3, randomShots: 1, damage: 4}";
    // The hitPoints of 80 fill both health and maxHealth. The text stops inside properties, so
    // each case that uses it adds its own shooting values and the two closing braces.
    const std::string gun =
        ", Stats: {health: 80, maxHealth: 80}, EnemyWeapon: {properties: {force: 20, maxBullets: "
        "50, flashTime: 0.02, inaccuracy: [-0.9, 0.9], ";
    const std::string blast = "ExplosiveObject: {explosionDamage: 33, radius: 2}";
    // The second case differs from the first only in the object's name, and that alone changes
    // range from 50 to 160, fireRate from 0.1 to 3 and damage from 4 to 10. Numbered weapons
    // become named ones, such as 5 to DualScythe and 28 to Musket. The C18 weapon pickup ends up
    // one unit higher, y going from 2 to 3, and loses its scale.
    const Case cases[] = {
        {C10Enemy, C16Enemy, ai + attack,
         enemy + gun + "range: 50, fireRate: 0.1, burstShots: 3, randomShots: 1, damage: 4}}"},
        {C10Enemy, C16Enemy, "name: BlockNPC-Sniper 2, " + ai + attack,
         "name: BlockNPC-Sniper 2, " + enemy + gun + "range: 160, fireRate: 3, damage: 10}}"},
        {C16Enemy, C18Enemy, enemy + ", Stats: {maxHealth: 5}",
         "AudioSource: {volume: 0.5}, Enemy: {skinMaterial: materials/skin, " + mind + "}"},
        {C10AmmoPickup, C17AmmoPickup, "AmmoPickup: {weaponNumber: 5, ammoToAdd: 30}",
         "AmmoPickupC17: {weaponID: DualScythe, ammoToAdd: 30}"},
        {C10AmmoPickupStyle2, C17AmmoPickupStyle2, "AmmoPickup: {weaponNumber: 28, ammoToAdd: 6}",
         "AmmoPickupC17: {weaponID: Musket, ammoToAdd: 6}"},
        {C10WeaponPickup, C17WeaponPickup, "WeaponPickup: {weaponNumber: 13, removeOnUse: true}",
         "WeaponPickupC17: {weaponID: Sword}"},
        {C17WeaponPickup, C18WeaponPickup,
         "Transform: {position: [1, 2, 3], scale: [5, 5, 5]}, WeaponPickupC17: {weaponID: Bat}",
         "Transform: {position: [1, 3, 3]}"},
        {C10SpiderBot, C16SpiderBot, ai + ", " + blast, enemy + ", " + blast},
        {C18SpiderBot, C18_1SpiderBot, "Transform: {position: [1, 2, 3]}, " + blast,
         "Transform: {position: [1, 2, 3]}"},
        {C16SpiderBot, C18aSpiderBot, "Transform: {scale: [2, 2, 2]}, " + enemy,
         "Transform: {scale: [2, 2, 2]}"},
        {C16_3SpiderBot, C16SpiderBot, enemy + ", " + blast, body + "Enemy: {" + mind + "}"},
        {C10ExplosiveBarrel, C16ExplosiveBarrelType2, blast + ", AudioSource: {loop: true}",
         blast + ", AudioSource: {loop: true}, Stats: {maxHealth: 50}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encode(Converter::Convert(Stored(c.from, c.old), Stored(c.to, ""))),
                  Encode(Stored(c.to, c.expected)))
            << NameOf(c.from);
    }
    // Conversions aren't chained: C10 to C16 and C16 to C18 both exist, yet asking for C10 to C18
    // directly gives no result.
    EXPECT_FALSE(Converter::Convert(Stored(C10Enemy, ""), Stored(C18Enemy, "")));

    // A component without a proxy must not stop the others from being converted: the 80 hit points
    // still arrive as maxHealth.
    GameObjectProxy gapped = Stored(C10Enemy, ai + attack);
    gapped.components[2].proxy.reset();
    EXPECT_EQ((*Converter::Convert(gapped, Stored(C16Enemy, ""))
                    .value()
                    .components[6]
                    .proxy)["maxHealth"],
              Value(80));
}

using Snapshots = SceneTest;

TEST_F(Snapshots, EveryKindMirrorsFieldsThatItsComponentHas) {
    int kinds = 0;
    const Ref<Object> bench = Object::Create("Bench");
    bench->SetActive(false);
    for (const Class* type : Class::All()) {
        const std::shared_ptr<ComponentProxy> proxy = ComponentProxy::Create(type->name);
        if (!proxy) continue;
        SCOPED_TRACE(type->name);
        ++kinds;
        // An object already has its transform, so that one is used instead of adding another.
        Component& component = type->name == "Transform" ? bench->transform() : bench->Add(*type);
        // Goes the whole way round: component to proxy, its values into a fresh proxy, and proxy
        // back to component. Only the absence of exceptions is checked here, not the values.
        EXPECT_NO_THROW({
            proxy->CopyComponentValuesIntoProxy(component);
            ComponentProxy::Create(type->name)->Set(proxy->Values());
            proxy->PasteProxyValuesIntoComponent(component);
        });
    }
    // Classes without a proxy are skipped above, so the count keeps the loop from passing on too
    // few. It has to change when a kind of proxy is added or removed.
    EXPECT_EQ(kinds, 28);
    EXPECT_THROW(ComponentProxy().CopyComponentValuesIntoProxy(bench->transform()),
                 SubclassResponsibilityException);
}

TEST_F(Snapshots, TheShippedTemplatesAreOfTheCurrentKinds) {
    // The first element is spelled out as a pair because the list's type is deduced from it; the
    // braced ones after it couldn't supply one.
    for (const auto& [name, kind] : {std::pair("enemies/wolf", C18Enemy),
                                     {"pickups/weapon", C18WeaponPickup},
                                     {"pickups/ammo", C17AmmoPickup},
                                     {"pickups/health", C10HealthPickup}}) {
        EXPECT_EQ(GameObjectIdentifier::Identify(Template(name)), kind) << name;
    }
}

TEST_F(Snapshots, TransformsAreEqualWithinRoundingButNotWhenNegated) {
    const TransformProxy here({1, 0, 0}, Euler(0, 30, 0));
    // The tolerance lies between the two offsets tried: 0.000001 still counts as equal, 0.0001
    // doesn't.
    EXPECT_TRUE(here.Equals(TransformProxy({1.000001f, 0, 0}, Euler(0, 30, 0))));
    EXPECT_FALSE(here.Equals(TransformProxy({1.0001f, 0, 0}, Euler(0, 30, 0))));
    EXPECT_FALSE(here.Equals(TransformProxy({1, 0, 0}, -Euler(0, 30, 0))));
    EXPECT_FALSE(here.Equals(RigidbodyProxy()));
}

TEST_F(Snapshots, CapturingLeavesTheEnemyAloneAndTheGameOnlyPlacesPlaceholders) {
    Object& wolf = Template("enemies/wolf");
    const Component& weapon = *wolf.ComponentList().at(5);
    // Read before the capture, so that the comparison below can show that taking a snapshot didn't
    // write to the live weapon.
    const Value before = ComponentProxy::GetFieldValue(weapon, "properties");
    const GameObjectProxyGroup group({&wolf, &wolf});
    EXPECT_EQ((*group.objects[0].components[5].proxy)["properties"]["inaccuracy"],
              Value::ListOf({-0.9, 0.9}));
    EXPECT_EQ(ComponentProxy::GetFieldValue(weapon, "properties"), before);

    // Both snapshots count as not created, yet each leaves a child under the parent, whose name
    // says which prefab was missing.
    const PlacedInSceneResults results = group.PlaceInScene(*Object::Create("Scene"), "Enemies");
    EXPECT_EQ(results.objectsNotCreated, 2);
    EXPECT_EQ(results.parent->Child(1)->name, "Could not find prefab at assetPath: , guid: ");
}

TEST_F(Snapshots, EqualGroupsHaveEqualHashCodes) {
    Object& wolf = Template("enemies/wolf");
    Object& bear = Template("enemies/bear");
    // The twins hold as many objects as the pack, so a hash made from the count alone would fail
    // the last check.
    const GameObjectProxyGroup pack({&wolf, &bear}), same({&wolf, &bear}), twins({&wolf, &wolf});
    ASSERT_EQ(pack, same);
    EXPECT_EQ(pack.GetHashCode(), same.GetHashCode());
    ASSERT_NE(pack, twins);
    EXPECT_NE(pack.GetHashCode(), twins.GetHashCode());
}

// Runs the built program as a user would, through a shell. Each test gets a fixture and so a
// folder of its own, which goes away with it.
class ExportTool : public MarksmanTest {
protected:
    ShellResult Tool(const std::string& words) const {
        // Changing into the work folder lets the tests use bare file names, and pointing
        // XDG_DATA_HOME there keeps the program off the user's own data. The words aren't quoted,
        // so the shell splits them into arguments.
        return RunShell(fmt::format("cd '{0}' && XDG_DATA_HOME='{0}' '{1}' {2}", work.path.string(),
                                    BuiltProgram("cubeburst-export").string(), words));
    }
    // Reads the file anew at each call, and needs an earlier collect into level.json.
    std::string Record() const { return ReadFile(work.path / "level.json").value(); }

    TemporaryFolder work;
};

TEST_F(ExportTool, APlacedLevelLoadsWithTheRecordsValues) {
    ASSERT_EQ(Tool("collect WorkshopLevel level.json").status, 0);
    const LevelProxy level = Decode<LevelProxy>(ParseJson(Record()).value());
    const ShellResult placed = Tool("place level.json ProvingGroundLevel PlacedLevel.yaml");
    ASSERT_EQ(placed.status, 0) << placed.output;
    EXPECT_THAT(placed.output, HasSubstr(" objects created, 0 not created"));

    Play("WorkshopLevel");
    // Kept as a plain number, since the scene it is read from is replaced by the load that
    // follows.
    const float walkSpeed = Walker().walkSpeed;
    Load(ReadFile(work.path / "PlacedLevel.yaml").value(), "PlacedLevel");
    const std::vector<Ref<Enemy>> enemies = FindAll<Enemy>();
    ASSERT_EQ(enemies.size(), level.enemies.objects.size());
    EXPECT_THAT(
        enemies[0]->transform().Position(),
        IsNear(Decode<Vec3>((*level.enemies.objects[0].components[0].proxy)["position"]), 0.3f));
    // The record has the field as _distance, the live component as distance; the values must be
    // the same.
    EXPECT_EQ(ComponentProxy::GetFieldValue(*enemies[0], "distance"),
              (*level.enemies.objects[0].components[3].proxy)["_distance"]);
    EXPECT_EQ(FindAll<FPSPlayer>().size(), 1u);
    EXPECT_NEAR(Walker().walkSpeed, walkSpeed * 1.3f, 1e-3f);
    Step(1);
}

TEST_F(ExportTool, ALevelPlacedIntoItsEmptiedSceneCanBeCleared) {
    ASSERT_EQ(Tool("collect Level3 level.json").status, 0);
    Value emptied = Content::Read("scenes/Level3");
    Value::List objects = emptied["objects"].Items();
    // At least one group must go, or the record's enemies would be placed beside those already in
    // the scene. Objects that name no template are kept.
    ASSERT_GT(std::erase_if(objects,
                            [](const Value& object) {
                                return DecodeOr(object, "template", std::string()) ==
                                       "enemies/base/group";
                            }),
              0u);
    emptied.Set("objects", Value::ListOf(objects));
    // Makes the edited document available under a scene name, which EditedScene opens below.
    Content::ProvideDocument("scenes/Emptied", emptied);
    std::string placed;
    {
        const AssetDatabase database;
        const EditedScene scene("Emptied");
        Decode<LevelProxy>(ParseJson(Record()).value()).AddDataToScene(scene.Root());
        placed = ToYaml(scene.Document(database));
    }

    EquipRewardsBefore(3);
    Play("Level3");
    Load(placed, "Level3");
    Step(1.5);
    // Exactly the listed number of enemies: more would mean that some were placed twice, fewer
    // that some were lost.
    ASSERT_EQ(std::ssize(Enemies()), LevelEntry(3).enemies);
    EXPECT_TRUE(ClearLevel());
}

TEST_F(ExportTool, ABadRecordGetsAClearErrorAndWritesNothing) {
    ASSERT_EQ(Tool("collect WorkshopLevel level.json").status, 0);
    const std::string good = Record();
    // Each record is the good one with a single kind of damage, or no record at all. The maxHealth
    // case stays valid JSON: "maxHealth": 5 would become "maxHealth": "lots", "x": 5, so the old
    // number moves to a key of its own. The replacements match the record's exact spacing and
    // quotes, and would change nothing if its format did.
    const std::pair<std::string, const char*> cases[] = {
        {good.substr(0, good.size() / 2), "is not JSON"},
        {"[1]", "is not a level's record"},
        {ReplaceAll(good, "templates/enemies/wolf", "../../etc/passwd"), "outside the content"},
        {ReplaceAll(good, "\"maxHealth\": ", "\"maxHealth\": \"lots\", \"x\": "),
         "in a StatsProxy"},
        {ReplaceAll(good, "\"Init\"", "\"Asleep\""), "unknown value 'Asleep'"},
    };
    for (const auto& [record, message] : cases) {
        // The stream is a temporary, closed at the end of the statement, so the record is complete
        // on disk before the program reads it.
        std::ofstream(work.path / "bad.json") << record;
        const ShellResult result = Tool("place bad.json WorkshopLevel Out.yaml");
        // Status 2 means refused with no scene written, unlike the 1 further down for a placing
        // that ran but left objects out.
        EXPECT_EQ(result.status, 2) << message;
        EXPECT_THAT(result.output, HasSubstr(message));
        EXPECT_FALSE(std::filesystem::exists(work.path / "Out.yaml"));
    }
    // Writing over the record being read is refused, and the record must come through unchanged.
    EXPECT_THAT(Tool("place level.json WorkshopLevel level.json").output,
                HasSubstr("is the source"));
    EXPECT_EQ(Record(), good);

    std::ofstream(work.path / "gone.json") << ReplaceAll(good, "enemies/wolf", "enemies/dodo");
    const ShellResult incomplete = Tool("place gone.json WorkshopLevel Out.yaml");
    EXPECT_EQ(incomplete.status, 1);
    // The leading comma and space keep a count such as 11 from matching.
    EXPECT_THAT(incomplete.output, HasSubstr(", 1 not created"));
}

} // namespace
} // namespace cubeburst
