/*
 * Checks the registries, scene names, saved data and small utilities that other code builds on.
 * The registry tests destroy objects and change scenes, because entries can outlive what they
 * point to. The saved data tests compare exact keys and strings, so a change of the stored form
 * fails even if writing and reading still agree with each other.
 */
#include "frame/data.h"
#include "frame/locator.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/utility/file_data.h"
#include "frame/utility/format.h"
#include "frame/utility/index_utility.h"
#include "frame/utility/int_range.h"
#include "frame/utility/multi_key_dictionary.h"
#include "frame/utility/swipe.h"
#include "support/probe.h"

namespace cubeburst {
namespace {

using Registry = SceneTest;

TEST_F(Registry, FindsTheFirstLiveManagerOfExactlyThatClassAcrossScenes) {
    Load(R"(
        - {name: First, components: [Locator]}
        - {name: Derived, components: [EarlyProbe]}
        - {name: A, components: [Probe]}
        - {name: B, components: [Probe]})");
    // Derived is added first but is an EarlyProbe. The lookup wants the exact class, so A is the
    // first match.
    for (const char* name : {"Derived", "A", "B"}) Locator::Add(*Find<Probe>(name));
    EXPECT_EQ(Locator::Get<Probe>(), Find<Probe>("A"));
    Find("A")->Destroy();
    StepFrames();
    EXPECT_EQ(Locator::Get<Probe>(), Find<Probe>("B"));

    // The locator of the first scene lives on across the load, and the newcomer is removed
    // together with its object.
    Load("[{name: Second, components: [Locator]}, {name: C, components: [Probe]}]", "Next");
    EXPECT_FALSE(FindObject("Second"));
    Locator::Provide(*Find<Probe>("C"), false); // the dead entries are in its way
    // Derived, A and B are dead but still counted, and C has not been entered.
    EXPECT_EQ(Locator::Count(), 3);
    EXPECT_FALSE(Locator::Contains<Probe>());
    // Goes by the class alone, so a dead entry is enough.
    EXPECT_TRUE(Locator::ContainsTypeOf<Probe>());
    // Unlike Provide above, this clears out the dead entries, which leaves C as the only one.
    Locator::Add(*Find<Probe>("C"));
    EXPECT_EQ(Locator::Count(), 1);
}

TEST_F(Registry, TheNewestFinderHoldsOneComponentOfEachClass) {
    Load(R"(
        - {name: A, components: [Probe, Finder]}
        - {name: B, components: [Probe, {Finder: {item: [null, ".:Probe"]}}]})");
    // The finder of B is newer and has replaced this one.
    EXPECT_FALSE(Find("A")->Get<Finder>());
    // Has no effect, as the probe of B already stands for the class. It is not kept in reserve
    // either: once that probe is removed, the lookup finds nothing.
    Finder::Add(*Find<Probe>("A"));
    EXPECT_EQ(Finder::Get<Probe>(), Find<Probe>("B"));
    Finder::Remove(*Find<Probe>("B"));
    EXPECT_FALSE(Finder::Get<Probe>());
}

using SceneNames = SceneTest;

TEST_F(SceneNames, SayWhichLevelThisIs) {
    struct Case {
        const char* name;
        bool isLevel;
        int levelIndex;
        int levelNum;
    };
    // An index of -1 and a number of 0 stand for none. Level3b has a letter after its digit and
    // the last number is too large for an int, so neither gives a number, though both names still
    // count as levels.
    for (const Case& c : {Case{"Level12", true, 12, 12},
                          {"LevelSelect", false, -1, 0},
                          {"Level", false, -1, 0},
                          {"Arena7", true, 1, 0},
                          {"LevelExt_2", true, -1, 0},
                          {"Level3b", true, -1, 0},
                          {"Level99999999999", true, -1, 0}}) {
        Load("[]", c.name);
        EXPECT_EQ(SceneManagement::IsLevel(), c.isLevel) << c.name;
        EXPECT_EQ(SceneManagement::LevelIndex(), c.levelIndex) << c.name;
        EXPECT_EQ(SceneManagement::GetLevelNum(), c.levelNum) << c.name;
    }
}

TEST_F(SceneNames, TheBootStepLeadsToTheTutorialUntilItIsPassed) {
    // After follows Start in this order, so it comes next when the tutorial is not due.
    Content::Provide("scene_order", "[Start, After]");
    for (const char* scene : {"scenes/After", "scenes/Tutorial"})
        Content::Provide(scene, "objects: []");
    for (const auto& [progress, next] : {std::pair(0, "Tutorial"), std::pair(3, "After")}) {
        Preferences::SetInt(Pref::kTutorial, progress);
        // The delay has to run out even though game time stands still.
        Time::SetScale(0);
        Load("[{components: [{LoadSceneAfterDelay: {goToTutorial: true}}]}]", "Start");
        Step(0.2);
        EXPECT_EQ(SceneManagement::Name(), next);
    }
}

using SavedData = SceneTest;

TEST_F(SavedData, KeepsItsStoredForms) {
    Data::PlayerSpawnPoint({1, 2, 3});
    EXPECT_EQ(Preferences::GetString("PlayerSpawnPoint"), "AAAAgD8AAABAAABAQA==");
    EXPECT_EQ(Data::PlayerSpawnPoint(), Vec3(1, 2, 3));
    Data::PlayerSpawnRotation(Euler(10, 20, 30));
    EXPECT_EQ(Data::PlayerSpawnRotation(), Euler(10, 20, 30));

    Data::SaveAttachment(Data::AttachmentKey(WeaponID::ArmySniper, WeaponUpgradeID::Upgrade2,
                                             WeaponAttachType::Scope),
                         Data::kAttachmentOn, true);
    // The key joins the names of weapon, upgrade, attachment and state, and true is stored as 1.
    EXPECT_EQ(Preferences::GetInt("ArmySniper_Upgrade2_Scope_on"), 1);
    Preferences::SetInt("WeaponUnlockedByLevel_Musket", 2);
    // A stored 2 does not count as unlocked.
    EXPECT_FALSE(Data::WeaponUnlocked(WeaponID::Musket));
    EXPECT_EQ(static_cast<int>(WeaponID::ArmySniper), 40);

    // Nine flags, the last of them set, do not fit into one byte.
    const std::vector<bool> flags{true, false, false, false, false, false, false, false, true};
    Data::SetBool("flags", flags);
    EXPECT_EQ(Preferences::GetString("flags"), "AgkAAAABAQ==");
    EXPECT_EQ(Data::GetBoolArray("flags"), flags);
}

TEST_F(SavedData, ReadsADamagedArrayAsEmpty) {
    // Empty, not Base64, cut short, of the other kind, not a number, more flags than bytes, and
    // a spawn point farther than any level: 3e38 and -2e6 metres.
    for (const char* text : {"", "not base64!!", "AAAAgD8AAA==", "AgAAgD8AAABAAABAQA==",
                             "AAAAwH8AAABAAABAQA==", "AgkAAAAB", "AAAAgD/msWF/ACT0yQ=="}) {
        Preferences::SetString(Pref::kPlayerSpawnPoint, text);
        // Both readers get each text, and neither may throw or return part of the data.
        EXPECT_EQ(Data::PlayerSpawnPoint(), Vec3()) << text;
        EXPECT_TRUE(Data::GetBoolArray(Pref::kPlayerSpawnPoint).empty()) << text;
    }
}

TEST_F(SavedData, RecordFilesStayInTheirFolder) {
    const FileData files(true);
    // A file that does not exist gives an empty result and no exception.
    EXPECT_FALSE(files.Load<IntRange>("range"));
    files.Save("range", IntRange{1, 5});
    files.Save("ranges", std::vector<IntRange>{{1, 2}, {3, 4}});
    EXPECT_EQ(files.Load<IntRange>("range"), (IntRange{1, 5}));
    EXPECT_EQ(files.LoadArray<IntRange>("ranges").value().at(1), (IntRange{3, 4}));
    // A name becomes part of a path, so separators of both kinds and the parent folder are
    // refused.
    for (const char* name : {"../range", "a/b", "a\\b", ".."})
        EXPECT_THROW(files.Save(name, IntRange()), std::invalid_argument) << name;
}

TEST(Utilities, IndicesWrapAndClamp) {
    const std::vector<int> five(5);
    EXPECT_EQ(IndexUtility::Add(4, five), 0);
    EXPECT_EQ(IndexUtility::Remove(0, five), 4);
    EXPECT_EQ(IndexUtility::Clamp(five, 7), 4);
    // Two steps from 2 end at 4, the last index. From 3 they would end at 5, outside the list.
    EXPECT_TRUE(IndexUtility::Right(five, 2, 2));
    EXPECT_FALSE(IndexUtility::Right(five, 3, 2));
    // An empty list has no index to wrap to, so 0 comes back and nothing is divided by its size.
    EXPECT_EQ(IndexUtility::Remove(0, std::vector<int>()), 0);
}

TEST(Utilities, LogLinesAreMarkedUp) {
    // The bold tag goes inside the colour tag, and the colour is written in upper case hex digits.
    EXPECT_EQ(Format::Log("Reloading", true, Color::blue),
              "<color=#0000FF><b>Reloading</b></color>");
    EXPECT_EQ(Format::Log("{0} left", Color::grey, 3), "<color=#808080>3 left</color>");
    EXPECT_EQ(Format::Log("{0}", "<i>", "</i>", 1), "1<i></i>");
}

TEST(Utilities, SwipesAndNestedMapsStartEmpty) {
    Swipe swipe{.Direction = SwipeDirection::Left};
    EXPECT_TRUE(swipe.IsSwiping(SwipeDirection::Left));
    // A direction lasts until the next update unless a new swipe sets it.
    swipe.Update();
    EXPECT_FALSE(swipe.IsSwiping(SwipeDirection::Left));

    MultiKeyDictionary<int, int, int> nested;
    // Indexing creates the inner map, so the outer key is counted from here on although it holds
    // nothing.
    EXPECT_TRUE(nested[1].empty());
    EXPECT_EQ(nested.Count(), 1u);
    EXPECT_FALSE(nested.ContainsKey(1, 2));
}

} // namespace
} // namespace cubeburst
