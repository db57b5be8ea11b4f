#pragma once

#include "engine/net/http.h"
#include "engine/prelude.h"

namespace cubeburst {

class JavaObject;

/// The way to the testers' servers. Every address is empty while its server is not set.
namespace TestServers {

inline constexpr std::string_view kWriteScript = "WriteLog.php";

std::string OnLogServer(std::string_view file);
std::string OnMapServer(std::string_view file);
/// Adds a random query, so that no cache answers in the server's place.
std::string Uncached(const std::string& address);
/// Writes `onSuccess` and the reply, or `onError` and the error, to the debug log.
void Post(Entity& owner, const std::string& address, const Form& form, std::string onSuccess,
          std::string onError);

} // namespace TestServers

/// Posts a text to the log server when it starts.
class SendLog : public Component {
    DECLARE_COMPONENT(SendLog, Component);

public:
    std::string postDataURL;
    std::string log = "No log added";
    /// The last address used, with its query.
    std::string URL;

    void SendPlayerAILog();

private:
    void OnStart() override;
};

/// One row of the statistics form, in the order of its columns.
struct LevelReport {
    std::string level, timeLog_a, AmmoWatchesLog_a, DeathWatchesLog_a;
    std::string WeaponsPickedLog_a, AmmosPickedLog_a, HealthsPickedLog_a;
    std::string ShotsFiredLog_a, AccuracyLog_a;
    std::string AverageDieTimeLog_a, LowDieTimeLog_a, deathTimeArray, deathPlacesString;
    std::string AverageAmmoTimeLog_a, LowAmmoTimeLog_a, AmmoPlaceLowLog_a, ammoPlacesString;
    std::string DistanceBtwDeaths, DistanceBtwAmmo, MapFullURL, rAccuracy, title, comments;
};

/// Fills in the online statistics form.
class SendToGoogle : public Component {
    DECLARE_COMPONENT(SendToGoogle, Component);

public:
    inline static Ref<SendToGoogle> Instance;

    std::string BASE_URL;

    /// Posts the row, after the date and what identifies this build.
    void SetData(const LevelReport& report);

private:
    void OnStart() override;
};

/// A developer's check that calls reach a Java plugin and come back.
class PluginTest : public Component {
    DECLARE_COMPONENT(PluginTest, Component);

public:
    static constexpr const char* kPluginClass = "com.halvenmoor.cubeburst.PreferencesExample";

    std::shared_ptr<JavaObject> preferencesExample;
    std::string info;

private:
    void OnStart() override;
};

} // namespace cubeburst
