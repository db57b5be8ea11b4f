/*
 * Builds the addresses of the log and map servers from the settings, and posts forms to them and
 * to a statistics form. An unset server gives an empty address, which passes through Uncached
 * unchanged and makes Post return at once, so callers need no check of their own. SendLog posts as
 * it starts, while SendToGoogle waits for SetData; the outcome of both goes to the debug log.
 * PluginTest stands apart and calls a Java class at its start.
 */
#include "PlayerAI/senders.h"

#include "PlayerAI/read_load_bvc.h"
#include "engine/content/content.h"
#include "engine/content/settings.h"
#include "platform/java_bridge.h"
#include "platform/platform.h"

namespace cubeburst {
namespace {

constexpr auto kProductName = "Cubeburst";

std::string OnServer(std::string_view setting, std::string_view folder, std::string_view file) {
    std::string_view server = Settings::Get(setting);
    // One slash at the end is dropped, as the format adds its own: `host/` and `host` give the
    // same address.
    if (server.ends_with('/')) server.remove_suffix(1);
    return server.empty() ? "" : fmt::format("{}/{}/{}", server, folder, file);
}

std::string DateAndTime() {
    const LocalDate now = Time::Today();
    return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", now.year, now.month, now.day,
                       now.hour, now.minute, now.second);
}

/// The build version code lives for the run, and so from one engine to the next.
const ResetWithEngine resetBuildVersionCode([] { ReadLoadBVC::BVC = std::string(1, '0'); });

} // namespace

const std::string& ReadLoadBVC::LoadBVC() {
    // Trimmed, because the code becomes part of file names, where a line end would get in. A text
    // of nothing but blanks counts as missing.
    const std::string text(Trim(Content::Text("BVCText")));
    if (!text.empty()) BVC = text;
    Log::Debug("BVC: {}", BVC);
    return BVC;
}

std::string TestServers::OnLogServer(std::string_view file) {
    return OnServer("logServerUrl", "Quorvane/PlayerAI", file);
}

std::string TestServers::OnMapServer(std::string_view file) {
    return OnServer("mapServerUrl", "PlayerAI/Maps", file);
}

// The address must have no query yet, as `?` is added here. An empty one stays empty; `?var=`
// alone would get past the check in Post.
std::string TestServers::Uncached(const std::string& address) {
    return address.empty() ? "" : fmt::format("{}?var={}", address, Random().Fraction());
}

void TestServers::Post(Entity& owner, const std::string& address, const Form& form,
                       std::string onSuccess, std::string onError) {
    if (address.empty()) return;
    // The handler owns both messages, since the reply can arrive after this call has returned.
    Http::Post(
        owner, address, form,
        [onSuccess = std::move(onSuccess), onError = std::move(onError)](const HttpReply& reply) {
            Log::Debug("{}", reply.Ok() ? onSuccess + reply.body : onError + reply.error);
        });
}

COMPONENT(SendLog) {
    FIELDS(postDataURL, log, URL);
    OPERATIONS(SendPlayerAILog);
}

void SendLog::OnStart() {
    if (postDataURL.empty()) postDataURL = TestServers::OnLogServer(TestServers::kWriteScript);
    SendPlayerAILog();
}

void SendLog::SendPlayerAILog() {
    URL = TestServers::Uncached(postDataURL);
    Log::Debug("URL: {}", URL);
    TestServers::Post(*this, URL, {{"action", log}}, "", "There was an error saving data: ");
}

COMPONENT(SendToGoogle) {
    FIELDS(BASE_URL);
}

void SendToGoogle::OnStart() {
    // When several start, `Instance` names the last of them.
    Instance = this;
    if (BASE_URL.empty()) BASE_URL = Settings::Get("statisticsFormUrl");
}

// Each key names one field of the form, so keys and values must keep their pairing. The build
// version code is loaded anew for each row, which also updates the `BVC` that RunLog puts in its
// file names. Before OnStart, an address from the settings is not filled in yet and nothing is
// sent.
void SendToGoogle::SetData(const LevelReport& report) {
    const Form form = {
        {"entry.524408843", DateAndTime()},
        {"entry.397814872", kProductName},
        {"entry.1757254731", kApplicationId},
        {"entry.1142473719", ReadLoadBVC::LoadBVC()},
        {"entry.136821706", report.level},
        {"entry.1405561183", report.timeLog_a},
        {"entry.932966666", report.AmmoWatchesLog_a},
        {"entry.933848260", report.DeathWatchesLog_a},
        {"entry.1577579129", report.WeaponsPickedLog_a},
        {"entry.459448304", report.AmmosPickedLog_a},
        {"entry.934332472", report.HealthsPickedLog_a},
        {"entry.2137771217", report.ShotsFiredLog_a},
        {"entry.787302466", report.AccuracyLog_a},
        {"entry.724385198", report.AverageDieTimeLog_a},
        {"entry.116085652", report.LowDieTimeLog_a},
        {"entry.1629234783", report.deathTimeArray},
        {"entry.1570107366", report.deathPlacesString},
        {"entry.975295799", report.AverageAmmoTimeLog_a},
        {"entry.761930892", report.LowAmmoTimeLog_a},
        {"entry.1302713181", report.AmmoPlaceLowLog_a},
        {"entry.742766055", report.ammoPlacesString},
        {"entry.1302811962", report.DistanceBtwDeaths},
        {"entry.325221259", report.DistanceBtwAmmo},
        {"entry.2034952502", report.MapFullURL},
        {"entry.682350426", report.rAccuracy},
        {"entry.1550099009", report.title},
        {"entry.2057875983", report.comments},
    };
    TestServers::Post(*this, BASE_URL, form, "Form upload complete! ", "");
}

COMPONENT(PluginTest) {
    FIELDS(info);
}

void PluginTest::OnStart() {
    const JavaHandle plugin = Platform::Current().java->FindClass(kPluginClass);
    // GetMsg is an instance call, so the object from getInstance is fetched first and kept in the
    // field.
    preferencesExample = JavaCast<JavaHandle>(plugin->Call("getInstance"));
    info = JavaCast<std::string>(preferencesExample->Call("GetMsg", {std::string("uno")}));
    Log::Debug("PLUGIIIIIIIIIN: {}", info);
}

} // namespace cubeburst
