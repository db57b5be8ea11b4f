/*
 * Finds out at start whether the game is online and which country the player is in. One component
 * asks the device about its network, another fetches a probe page, and the third looks up the
 * country and stores it in Preferences. The first two keep separate answers that may differ, since
 * a network can be reachable while the page is not. The addresses come from Settings, and an empty
 * one means that no request is sent.
 */
#include "frame/internet_ping.h"

#include "engine/content/formats.h"
#include "engine/content/settings.h"
#include "engine/net/http.h"
#include "frame/preference_keys.h"
#include "platform/java_bridge.h"

namespace cubeburst {

namespace {

// Caps the reply at 65,536 bytes.
constexpr HttpLimits kLookupLimits{.replyBytes = 64 << 10};

/// Without a probe address the game counts as online.
const std::string& ProbeUrl() {
    return Settings::Get("probeUrl");
}

// Accepts null and passes it on, so nested lookups can be chained and tested once at the end.
const Value* MemberOf(const Value* map, std::string_view key) {
    return map && map->IsMap() ? map->Find(key) : nullptr;
}

/// Two letters, as countries are named; a number, or anything longer, is no answer.
bool IsCountryCode(const Value* value) {
    const auto isLetter = [](char letter) {
        return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    };
    return value && value->IsText() && value->AsText().size() == 2 &&
           std::ranges::all_of(value->AsText(), isLetter);
}

// Every early return leaves the key unset, so the next launch asks again.
void StoreCountry(const HttpReply& reply) {
    if (!reply.Ok() || reply.body.empty()) {
        Log::Debug("NO INTERNET, NO MESSAGE, OR JUST A PROBLEM");
        return;
    }
    Log::Debug("{}", reply.body);
    const Value answer = ParseJson(reply.body).value_or(Value());
    const Value* country = MemberOf(MemberOf(&answer, "location"), "country");
    if (!IsCountryCode(country)) return;
    Log::Debug("LOCATION {}", country->AsText());
    Preferences::SetString(Pref::kCountryCode, country->AsText());
}

} // namespace

COMPONENT(InternetConnection) {
    FIELDS(haveInternetConnection, debugEnabled, debugInternetConnection);
}

void InternetConnection::OnStart() {
    instance = this;
    object().KeepAcrossLoads();
    HasConnection();
}

bool InternetConnection::HasConnection() {
    // The debug answer wins over everything, and the device is asked only when a probe address is
    // set.
    haveInternetConnection =
        debugEnabled ? debugInternetConnection : ProbeUrl().empty() || Http::IsNetworkReachable();
    return haveInternetConnection;
}

COMPONENT(InternetPing) {
    FIELDS(internetAvailable);
}

void InternetPing::OnStart() {
    Instance = this;
    // With an address set this starts as false, and the reply decides later; code that reads it
    // before then sees the game as offline.
    internetAvailable = ProbeUrl().empty();
    if (!internetAvailable)
        Http::Get(*this, ProbeUrl(),
                  [this](const HttpReply& reply) { internetAvailable = reply.Ok(); });
}

COMPONENT(LocationManager) {
    FIELDS(herbyURL);
}

void LocationManager::OnStart() {
    const std::string& server = Settings::Get("countryLookupUrl");
    if (server.empty() || Preferences::HasKey(Pref::kCountryCode)) return;
    herbyURL = fmt::format("{}/api/cascade/{}", server, kApplicationId);
    Http::Get(*this, herbyURL, StoreCountry, kLookupLimits);
}

} // namespace cubeburst
