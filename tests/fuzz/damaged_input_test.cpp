#include <fstream>
#include <regex>

#include "engine/content/formats.h"
#include "engine/content/settings.h"
#include "engine/scene/scenes.h"
#include "engine/storage/data_folder.h"
#include "frame/data.h"
#include "frame/preference_keys.h"
#include "services/remote_config_manager.h"
#include "support/loopback_server.h"
#include "support/process.h"
#include "support/scene_test.h"
#include "tools/export/edited_scene.h"

// Everything that the game reads from outside, damaged at random. A reader may refuse with a
// ContentError; any other exception, fault or crash is a finding.
namespace cubeburst {
namespace {

const Value::List& NastyValues() {
    static const Value values =
        ParseJson(
            R"([null, true, 0, -1, 2, 19, 41, 65536, 2147483647, -2147483648, 9e18, 0.5, -1e30, 1e300, "", "x", "../x",
                                              "\u0000<b>", [], [[]], [0, 0, 0], {}, {"x": 1}])")
            .value();
    return values.Items();
}

class DamagedInput : public SceneTest {
protected:
    /// One value somewhere inside is replaced, dropped or doubled.
    Value Damage(const Value& value) {
        const std::size_t size = value.IsList()  ? value.Items().size()
                                 : value.IsMap() ? value.Members().size()
                                                 : 0;
        if (size == 0 || random.Chance(0.05f)) return random.Pick(NastyValues());
        const int index = random.Range(0, static_cast<int>(size));
        const bool drop = random.Chance(0.1f);
        if (value.IsMap()) {
            Value::Map members = value.Members();
            members[index].value = Damage(members[index].value);
            if (drop) members.erase(members.begin() + index);
            return Value::MapOf(members);
        }
        Value::List items = value.Items();
        if (random.Chance(0.1f)) items.push_back(items[index]);
        items[index] = Damage(items[index]);
        if (drop) items.erase(items.begin() + index);
        return Value::ListOf(items);
    }

    /// A few bytes are changed, and now and then the end is cut off.
    std::string Garble(std::string text) {
        const auto anywhere = [&] { return random.Range(0, static_cast<int>(text.size())); };
        for (int left = random.Range(1, 4); left > 0 && !text.empty(); --left)
            text[anywhere()] = static_cast<char>(random.Range(0, 256));
        return random.Chance(0.3f) ? text.substr(0, anywhere()) : text;
    }

    std::string Spoil(const Value& document) {
        return random.Chance(0.3f) ? Garble(ToJson(document)) : ToJson(Damage(document));
    }

    static void MayRefuse(const std::string& input, const std::function<void()>& read) {
        try {
            read();
        } catch (const ContentError&) {
            return;
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what() << "\nfor " << input.substr(0, 600);
        }
    }

    RandomStream random{1};
};

TEST_F(DamagedInput, Preferences) {
    // Every key that the code names, and the numbered ones.
    const std::string header =
        ReadFile(Content::Folder().parent_path() / "src/frame/preference_keys.h").value();
    std::vector<std::string> keys;
    const std::regex quoted("\"(\\w+)\"");
    for (auto match = std::sregex_iterator(header.begin(), header.end(), quoted);
         match != std::sregex_iterator(); ++match) {
        for (const char* number : {"", "0", "1", "2", "3"})
            keys.push_back((*match)[1].str() + number);
    }
    ASSERT_GT(keys.size(), 200u);

    const std::vector<std::string> scenes{"Menu", "LevelSelect", "WeaponUpgrade", "Level7"};
    for (int round = 0; round < Rounds(12) && !HasFailure(); ++round) {
        Value saved;
        for (const std::string& key : keys) saved.Set(key, random.Pick(NastyValues()));
        Restart();
        DataFolder::WaitForWrites();
        std::ofstream(dataFolder.path / "preferences.json")
            << (round % 6 == 5 ? Garble(ToJson(saved)) : ToJson(saved));
        const std::string& scene = scenes[round % scenes.size()];
        Launch(scene);
        Step(1);
        for (int press = 0; press < 4; ++press) {
            const Value control = random.Pick(Drive("controls")["controls"].Items());
            if (!control.IsNull()) driver->Execute(fmt::format("click {}", control["id"].AsInt()));
            Step(0.5);
        }
        EXPECT_THAT(TakeFaults(), testing::IsEmpty()) << "round " << round;
    }
}

TEST_F(DamagedInput, StoredArrays) {
    for (int round = 0; round < Rounds(2000); ++round) {
        const std::string good = round % 2 == 0 ? "AAAAgD8AAABAAABAQA==" : "AgkAAAABAQ==";
        const std::vector<std::uint8_t> bytes = DecodeBase64(good).value();
        const std::string inside = Garble({bytes.begin(), bytes.end()});
        Preferences::SetString(Pref::kPlayerSpawnPoint,
                               random.Chance(0.3f) ? Garble(good)
                                                   : EncodeBase64(std::vector<std::uint8_t>(
                                                         inside.begin(), inside.end())));
        ASSERT_TRUE(IsFinite(Data::PlayerSpawnPoint()));
        ASSERT_LE(Data::GetBoolArray(Pref::kPlayerSpawnPoint).size(), 128u);
    }
}

TEST_F(DamagedInput, RepliesOfServers) {
    struct Source {
        const char* setting;
        const char* base;
        const char* path;
        std::string good;
    };
    const Source sources[] = {
        {"balanceUrl", "/balance", "/balance",
         std::string(Content::Text("DynamicBalanceSettings"))},
        {"remoteConfigUrl", "/config", "/config", R"({"EnemyDamage": 20})"},
        {"remoteSettingsUrl", "", "/RemoteSettings/Dynamic/remoteSettings.json",
         R"({"PlayerValues": {"WalkSpeed": "7"}, "EnemyValues": {"Enemy": [{}]}})"},
    };
    LoopbackServer server;
    for (int round = 0; round < Rounds(10) && !HasFailure(); ++round) {
        Restart();
        for (const Source& source : sources) {
            Settings::Set(source.setting, server.Url(source.base));
            server.Route(source.path, {Spoil(ParseJson(source.good).value())});
        }
        Load("[{components: [BalanceCentral, LoadBalanceSettings, RemoteConfigManager, "
             "RemoteSettingsCentral, LoadRemoteSettings]}]",
             "Level3");
        ASSERT_TRUE(FinishRequests());
        StepFrames(2);
        const float damage = RemoteConfigManager::RaisedDamage(40);
        EXPECT_TRUE(std::isfinite(damage) && damage >= 0) << damage;
        EXPECT_THAT(TakeFaults(), testing::IsEmpty()) << "round " << round;
    }
}

TEST_F(DamagedInput, SettingsFiles) {
    const std::filesystem::path file = dataFolder.path / "settings.yaml";
    for (int round = 0; round < Rounds(200); ++round) {
        const std::string text = round % 2 == 0 ? Garble(ToYaml(Content::Read("settings")))
                                                : ToYaml(Damage(Content::Read("settings")));
        std::ofstream(file) << text;
        MayRefuse(text, [&] { Settings::Load(file); });
    }
}

TEST_F(DamagedInput, ExportRecords) {
    const AssetDatabase database;
    const Value record = Encode(EditedScene("Level7").Collect());
    Content::Provide("scenes/Empty", "objects: []");
    for (int round = 0; round < Rounds(60); ++round) {
        const Value damaged = Damage(record);
        MayRefuse(ToJson(damaged), [&] {
            const EditedScene scene("Empty");
            Decode<LevelProxy>(damaged).AddDataToScene(scene.Root());
            scene.Document(database);
        });
    }
    TakeFaults(); // a place beyond all numbers is refused with one
}

TEST_F(DamagedInput, ContentFiles) {
    std::vector<std::string> names = Content::List("");
    std::erase_if(names, [](const std::string& name) { return !Contains(name, "/"); });
    for (int round = 0; round < Rounds(300); ++round) {
        const std::string original = random.Pick(names);
        const std::string name =
            original.substr(0, original.rfind('/')) + fmt::format("/damaged{}", round);
        const Value damaged = Damage(Content::Read(original));
        Content::ProvideDocument(name, damaged);
        MayRefuse(original + " as " + ToJson(damaged), [&] {
            const std::string rest = name.substr(name.find('/') + 1);
            if (name.starts_with("scenes/")) return Scenes::Verify(rest);
            if (name.starts_with("templates/")) return static_cast<void>(Template(rest));
            Content::VerifyAsset(name);
        });
        Content::ReleaseUnusedAssets();
    }
    TakeFaults();
}

} // namespace
} // namespace cubeburst
