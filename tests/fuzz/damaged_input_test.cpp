#include <chrono>
#include <fstream>
#include <regex>

#include "engine/content/formats.h"
#include "engine/content/settings.h"
#include "engine/scene/scenes.h"
#include "engine/storage/data_folder.h"
#include "frame/data.h"
#include "frame/preference_keys.h"
#include "levels/balance/balance_central.h"
#include "platform/java_bridge.h"
#include "services/remote_config_manager.h"
#include "support/fuzzing.h"
#include "support/loopback_server.h"
#include "support/process.h"
#include "support/scene_test.h"
#include "tools/export/edited_scene.h"

// Everything that the game reads from outside, fed to the reader that the game uses. Each input
// has a target: a reader that takes bytes. A reader that documents a refusal may refuse with a
// ContentError; any other exception, a fault, a broken promise of the reader or a sanitizer's
// report is a finding. The corpus of each target is replayed in every run; with
// CUBEBURST_FUZZ_SECONDS set, the targets mutate it for that long and keep what they find there.
namespace cubeburst {
namespace {

enum class Shape {
    Json,
    Yaml,
    Base64,
    Content, // a line `# NAME` that says which document it stands in for, then YAML
};

class Fuzz;
using Feed = std::string (Fuzz::*)(const std::string& input); // what went wrong, or nothing

struct Target {
    const char* name; // of its corpus folder
    Shape shape;
    Feed feed;
    bool mayRefuse; // with a ContentError
    int rounds;     // of mutations in a usual run
};

void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}

/// Every key that the game's code names, and the numbered ones.
const std::vector<std::string>& PreferenceKeys() {
    static const std::vector<std::string> keys = [] {
        const std::string header =
            ReadFile(FindContentFolder().parent_path() / "src/frame/preference_keys.h").value();
        std::vector<std::string> found;
        const std::regex quoted("\"(\\w+)\"");
        for (auto match = std::sregex_iterator(header.begin(), header.end(), quoted);
             match != std::sregex_iterator(); ++match) {
            for (const char* number : {"", "0", "1", "2", "3"})
                found.push_back((*match)[1].str() + number);
        }
        return found;
    }();
    return keys;
}

class Fuzz : public SceneTest, public testing::WithParamInterface<Target> {
protected:
    /// What went wrong when the target read the input; empty when nothing did. A refusal is kept
    /// in `refusal`.
    std::string Try(const std::string& input, std::string* refusal = nullptr) {
        std::string problem;
        try {
            problem = (this->*GetParam().feed)(input);
        } catch (const ContentError& error) {
            if (!GetParam().mayRefuse) problem = error.what();
            if (refusal) *refusal = error.what();
        } catch (const std::exception& error) {
            problem = error.what();
        }
        for (const std::string& fault : TakeFaults()) problem += "\nfault: " + fault;
        return problem;
    }

    /// A damaged copy of one of the inputs, damaged as a document or as bytes.
    std::string Mutant(const std::vector<std::string>& inputs) {
        const std::string& input = mutator.random.Pick(inputs);
        if (mutator.random.Chance(0.4f)) return mutator.Mutate(input, mutator.random.Pick(inputs));
        switch (GetParam().shape) {
        case Shape::Json: {
            const std::optional<Value> document = ParseJson(input);
            if (!document) return mutator.Garble(input);
            return mutator.random.Chance(0.2f) ? mutator.Garble(ToJson(*document))
                                               : ToJson(Grown(mutator.Damage(*document)));
        }
        case Shape::Yaml:
        case Shape::Content: {
            // The name line of a content file is a comment, which the damaged copy keeps.
            const std::size_t end = input.find('\n');
            const std::string name = GetParam().shape == Shape::Content && end != input.npos
                                         ? input.substr(0, end + 1)
                                         : "";
            try {
                return name + ToYaml(mutator.Damage(ParseYaml(input, "input")));
            } catch (const ContentError&) {
                return mutator.Garble(input);
            }
        }
        case Shape::Base64: {
            const std::vector<std::uint8_t> bytes =
                DecodeBase64(input).value_or(std::vector<std::uint8_t>(input.begin(), input.end()));
            const std::string inside = mutator.random.Chance(0.5f)
                                           ? mutator.Garble({bytes.begin(), bytes.end()})
                                           : mutator.Mutate({bytes.begin(), bytes.end()}, "");
            return EncodeBase64(std::vector<std::uint8_t>(inside.begin(), inside.end()));
        }
        }
        return input;
    }

public:
    // The targets.

    /// The save file, read at launch, then a few screens that show what it holds.
    std::string SaveFile(const std::string& input) {
        Restart();
        DataFolder::WaitForWrites();
        for (const auto& file : std::filesystem::directory_iterator(dataFolder.path)) {
            if (file.path().filename().string().starts_with("preferences"))
                std::filesystem::remove(file.path());
        }
        std::ofstream(dataFolder.path / "preferences.json", std::ios::binary) << input;
        static const std::string scenes[] = {"Menu", "LevelSelect", "WeaponUpgrade", "Level7"};
        RandomStream presses(HashOf(input));
        Launch(scenes[presses.Range(0, static_cast<int>(std::size(scenes)))]);
        for (const std::string& key : PreferenceKeys()) {
            if (!std::isfinite(Preferences::GetFloat(key)))
                return key + " reads as a number that is not finite";
        }
        Step(1);
        for (int press = 0; press < 4; ++press) {
            const Value control = presses.Pick(Drive("controls")["controls"].Items());
            if (!control.IsNull()) driver->Execute(fmt::format("click {}", control["id"].AsInt()));
            Step(0.5);
        }
        return {};
    }

    /// An array kept as text in the save file.
    std::string StoredArray(const std::string& input) {
        Preferences::SetString(Pref::kPlayerSpawnPoint, input);
        Preferences::SetString(Pref::kPlayerSpawnRotation, input);
        const Vec3 spawn = Data::PlayerSpawnPoint();
        const float farthest = std::max({std::abs(spawn.x), std::abs(spawn.y), std::abs(spawn.z)});
        if (!(farthest <= Data::kFarthestSpawn))
            return fmt::format("a spawn point {} m from the origin", farthest);
        const Quat rotation = Data::PlayerSpawnRotation();
        if (!(std::abs(glm::dot(rotation, rotation) - 1) < 1e-4f))
            return fmt::format("a rotation of length {}", glm::length(rotation));
        // Each flag takes a bit of the text's bytes, and Base64 only ever shrinks them.
        const std::size_t flags = Data::GetBoolArray(Pref::kPlayerSpawnPoint).size();
        if (flags > 8 * input.size()) return fmt::format("{} flags from so few bytes", flags);
        return {};
    }

    /// The tuning of the first levels, as the server sends it.
    std::string BalanceReply(const std::string& input) {
        Answer("balanceUrl", "/balance", "/balance", input,
               "[{components: [BalanceCentral, LoadBalanceSettings]}]");
        const BalanceCentral& central = *BalanceCentral::instance;
        for (const float percent :
             {central.GetNumberOfClips(), central.GetAmmoDrops(), central.GetAIDamage(),
              central.GetAIHealthPoints(), central.GetHealthPacks(), central.GetPlayerSpeed()}) {
            // Nothing may be taken away entirely, nor raised more than tenfold.
            if (!(percent > -100 && percent <= 1000))
                return fmt::format("a percentage of {}", percent);
            BalanceCentral::Raised(40, percent);
        }
        const std::regex tuned(
            "LEVEL[1-6]_(NUMBEROFCLIPS|AMMODROPS|AIDAMAGE|AIHEALTHPOINTS|HEALTHPACKS|PLAYERSPEED)",
            std::regex::icase);
        return Unusable("DynamicBalanceSettings.json", tuned, -100, 1000, true);
    }

    std::string ConfigurationReply(const std::string& input) {
        Answer("remoteConfigUrl", "/config", "/config", input,
               "[{components: [RemoteConfigManager]}]");
        const float damage = RemoteConfigManager::RaisedDamage(40);
        if (!(damage >= 0 && damage <= 440)) return fmt::format("a damage of {}", damage);
        return Unusable("remote_config.json", std::regex("EnemyDamage"), -100, 1000);
    }

    std::string SettingsReply(const std::string& input) {
        Answer("remoteSettingsUrl", "", "/RemoteSettings/Dynamic/remoteSettings.json", input,
               "[{components: [RemoteSettingsCentral, LoadRemoteSettings]}]");
        return Unusable("remoteSettings.json", std::regex(".*"), 0, 1e6);
    }

    /// The answer of the look-up service that tells the player's country.
    std::string CountryReply(const std::string& input) {
        Answer("countryLookupUrl", "", fmt::format("/api/cascade/{}", kApplicationId), input,
               "[{components: [LocationManager]}]");
        const Value stored = Preferences::Peek(Pref::kCountryCode);
        if (!stored.IsNull() &&
            !(stored.IsText() && std::regex_match(stored.AsText(), std::regex("[A-Za-z]{2}"))))
            return "the country is kept as " + ToJson(stored);
        return {};
    }

    /// A level's record, placed in a scene by the export tool, and the scene that it makes.
    std::string ExportRecord(const std::string& input) {
        const LevelProxy level = ReadLevelRecord(input, "record.json");
        const EditedScene scene("Empty");
        level.AddDataToScene(scene.Root());
        if (!database) database.emplace();
        Content::Provide("scenes/Placed", ToYaml(scene.Document(*database)));
        Scenes::Verify("Placed");
        return {};
    }

    /// A file given with `--settings`.
    std::string SettingsFile(const std::string& input) {
        const std::filesystem::path file = dataFolder.path / "settings.yaml";
        std::ofstream(file, std::ios::binary) << input;
        Settings::Load({});
        Settings::Load(file);
        return {};
    }

    /// A document of `content/`, standing in for the one named on its first line.
    std::string ContentFile(const std::string& input) {
        const std::size_t end = input.find('\n');
        if (!input.starts_with("# ") || end == input.npos) throw ContentError("no name first");
        const std::string original = input.substr(2, end - 2);
        const std::size_t slash = original.rfind('/');
        if (slash == original.npos) throw ContentError("the name has no folder");
        // A template once built is kept, so each needs a name of its own; the rest share one, so
        // that a long run does not gather them.
        const bool isTemplate = original.starts_with("templates/");
        const std::string name =
            fmt::format("{}/Fuzzed{}", original.substr(0, slash), isTemplate ? ++fed : 0);
        Content::Provide(name, std::string_view(input).substr(end + 1));
        const std::string rest = name.substr(name.find('/') + 1);
        if (name.starts_with("scenes/")) {
            Scenes::Verify(rest);
        } else if (name.starts_with("templates/")) {
            static_cast<void>(Template(rest));
        } else {
            Content::VerifyAsset(name);
        }
        Content::ReleaseUnusedAssets();
        return {};
    }

protected:
    void SetUp() override { Content::Provide("scenes/Empty", "objects: []"); }

    Mutator mutator{1};

private:
    /// Serves the input as the reply at `path`, and starts the components that ask for it in a
    /// scene with a level's name.
    void Answer(const char* setting, const std::string& base, const std::string& path,
                const std::string& input, std::string_view components) {
        Restart();
        Preferences::DeleteAll();
        Settings::Set(setting, server.Url(base));
        server.Route(path, {input});
        Load(components, "Level3");
        if (!FinishRequests()) throw std::runtime_error("the request never ended");
        StepFrames(2);
    }

    /// Now and then known keys with odd values too, which the save file reaches deep with.
    Value Grown(Value document) {
        if (GetParam().feed != &Fuzz::SaveFile || !document.IsMap()) return document;
        for (int added = mutator.random.Range(0, 40); added > 0; --added) {
            document.Set(mutator.random.Pick(PreferenceKeys()),
                         mutator.random.Pick(Mutator::NastyValues()));
        }
        return document;
    }

    /// What is wrong with a cache that a reply left behind: a number outside `least` to `most`
    /// anywhere under a key that matches `keys` whole. Those in texts count with `inTexts`.
    std::string Unusable(const std::string& cache, const std::regex& keys, double least,
                         double most, bool inTexts = false) {
        DataFolder::WaitForWrites();
        const std::optional<std::string> text = DataFolder::Read(cache);
        if (!text) return {};
        const std::optional<Value> document = ParseJson(*text);
        if (!document) return {};
        std::string found;
        const std::function<void(const Value&, bool)> look = [&](const Value& value, bool named) {
            std::optional<double> number;
            if (value.IsNumber()) number = value.AsDouble();
            if (value.IsText() && inTexts) {
                char* end = nullptr;
                const double read = std::strtod(value.AsText().c_str(), &end);
                if (end != value.AsText().c_str() && *end == '\0') number = read;
            }
            if (named && number && !(*number >= least && *number <= most))
                found = fmt::format("{} keeps {}", cache, *number);
            for (const Value& item : value.IsList() ? value.Items() : Value::List())
                look(item, named);
            for (const auto& [key, member] : value.IsMap() ? value.Members() : Value::Map())
                look(member, named || std::regex_match(key, keys));
        };
        look(*document, false);
        return found;
    }

    LoopbackServer server;
    std::optional<AssetDatabase> database; // made when first needed, as it reads all content
    int fed = 0;
};

TEST_P(Fuzz, ReadsEveryInputOfItsCorpus) {
    const Corpus corpus(GetParam().name);
    ASSERT_FALSE(corpus.Entries().empty()) << corpus.Folder();
    for (const Corpus::Entry& entry : corpus.Entries()) {
        std::string refusal;
        const std::string problem = Try(entry.bytes, &refusal);
        EXPECT_EQ(problem, "") << entry.name;
        // A seed is good input, and one that is refused leads nowhere.
        if (!entry.name.starts_with("finding-")) {
            EXPECT_EQ(refusal, "") << entry.name;
        }
    }
}

TEST_P(Fuzz, ReadsDamagedInput) {
    const Corpus corpus(GetParam().name);
    std::vector<std::string> inputs;
    for (const Corpus::Entry& entry : corpus.Entries()) inputs.push_back(entry.bytes);
    ASSERT_FALSE(inputs.empty());

    // A long run goes where no usual one did, keeps its findings and goes on looking. It starts
    // from all of the content as well, which a usual run leaves out so as not to change its course
    // with every new file.
    const double seconds = FuzzSeconds();
    if (seconds > 0) {
        const auto seed =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        mutator = Mutator(seed);
        RecordProperty("seed", fmt::format("{}", seed));
        if (GetParam().feed == &Fuzz::ContentFile) {
            for (const std::string& name : Content::List("")) {
                if (Contains(name, "/") && !name.starts_with("scenes/Empty"))
                    inputs.push_back(fmt::format("# {}\n{}", name, ToYaml(Content::Read(name))));
            }
        }
    }
    PendingFinding pending(corpus);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    constexpr int kMostFindings = 12;
    int findings = 0;
    int round = 0;
    for (; seconds > 0 ? std::chrono::steady_clock::now() < end : round < Rounds(GetParam().rounds);
         ++round) {
        const std::string input = Mutant(inputs);
        if (seconds > 0) pending.Hold(input);
        const std::string problem = Try(input);
        if (problem.empty()) continue;
        if (seconds == 0) {
            ADD_FAILURE() << problem << "\nfor " << ToJson(input.substr(0, 600));
            break;
        }
        pending.Kept();
        ADD_FAILURE() << problem << "\nkept as " << corpus.Keep(input).string();
        if (++findings == kMostFindings) break; // they are likely to be one fault by now
    }
    RecordProperty("inputs", round);
}

const Target kTargets[] = {
    {"preferences", Shape::Json, &Fuzz::SaveFile, false, 12},
    {"stored_arrays", Shape::Base64, &Fuzz::StoredArray, false, 2000},
    {"balance", Shape::Json, &Fuzz::BalanceReply, false, 10},
    {"remote_configuration", Shape::Json, &Fuzz::ConfigurationReply, false, 10},
    {"remote_settings", Shape::Json, &Fuzz::SettingsReply, false, 10},
    {"country", Shape::Json, &Fuzz::CountryReply, false, 10},
    {"export_records", Shape::Json, &Fuzz::ExportRecord, true, 60},
    {"settings_file", Shape::Yaml, &Fuzz::SettingsFile, true, 200},
    {"content_files", Shape::Content, &Fuzz::ContentFile, true, 300},
};

INSTANTIATE_TEST_SUITE_P(DamagedInput, Fuzz, testing::ValuesIn(kTargets),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace cubeburst
