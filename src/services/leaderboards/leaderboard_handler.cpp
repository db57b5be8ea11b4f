/*
 * Loads one leaderboard in two requests, the scores and then the profiles of the players behind
 * them, and hands the joined lists to a callback. The steps share the file-wide `load`:
 * CallRefresh stores the receiver and the index in it, CheckUserAndRefresh signs in if needed, and
 * ScoresLoaded keeps the entries until UsersAndScoresLoaded can pair them with names. A load that
 * lacks consent, fails to sign in or is superseded ends without calling back.
 */
#include "services/leaderboards/leaderboard_handler.h"

#include "engine/content/settings.h"
#include "engine/ui/text.h"
#include "frame/preference_keys.h"
#include "platform/platform.h"

namespace cubeburst {
namespace {

struct Load {
    std::vector<ScoreEntry> m_scores;
    std::optional<ScoreEntry> m_player;
    int m_index = 0;
    LeaderboardHandler::Callback m_callback;
    TimeSpan m_timeSpan = TimeSpan::AllTime;
    Ref<Text> m_text;
    int serial = 0; // rises with every request
};

Load load;
const ResetWithEngine reset([] { load = {}; });

GameServices& Services() {
    return *Platform::Current().gameServices;
}

/// A completion that does nothing once a newer request has been made.
template <class Answer>
auto UnlessSuperseded(void (*completion)(const Answer&)) {
    // The number is copied when the request is made. A request made at 4 is ignored once another
    // has raised the count to 5. GetUsers does not raise it, so both requests of one load share a
    // number.
    return [completion, serial = load.serial](const Answer& answer) {
        if (serial == load.serial) completion(answer);
    };
}

} // namespace

bool LeaderboardHandler::HasConsent() {
    return Preferences::HasKey(Pref::kGameServicesConsent);
}

std::string LeaderboardHandler::BoardOf(int level) {
    return level >= 1 && level <= kBoards ? Settings::Get(fmt::format("leaderboardLevel{}", level))
                                          : "";
}

void LeaderboardHandler::CallRefresh(const std::string& board, TimeSpan span, Callback callback,
                                     const Ref<Text>& text) {
    if (!HasConsent()) return;
    for (int index = 0; index < kBoards; ++index) {
        // Indexes count from 0 and levels from 1, so index 2 is the board of level 3. A name that
        // matches no board leaves the status text and the running load alone.
        if (BoardOf(index + 1) != board) continue;
        SetText(text, "Requesting Data");
        load.m_text = text;
        load.m_timeSpan = span;
        CallRefresh(index, std::move(callback));
        return;
    }
}

void LeaderboardHandler::CallRefresh(int index, Callback callback) {
    if (!HasConsent()) return;
    // Raised before any sign-in, so that a late answer for the previous board cannot reach the new
    // callback.
    ++load.serial;
    load.m_callback = std::move(callback);
    load.m_index = index;
    CheckUserAndRefresh();
}

void LeaderboardHandler::Init(bool reload) {
    if (!HasConsent()) return;
    load.m_text = nullptr;
    // The empty callback replaces the waiting one. Without `reload` the sign-in ends in a handler
    // that loads nothing.
    AuthenticatePlayer({}, reload);
}

void LeaderboardHandler::AuthenticatePlayer(Callback callback, bool reload) {
    if (!HasConsent()) return;
    load.m_callback = std::move(callback);
    Services().SetDebugLog(true);
    Services().Activate();
    Services().Authenticate(reload ? Authentiation : AuthentiationNoRefresh);
}

void LeaderboardHandler::Authentiation(bool success) {
    if (success) RefreshLeaderBoards(load.m_index);
}

void LeaderboardHandler::CheckUserAndRefresh() {
    if (Services().IsAuthenticated()) {
        RefreshLeaderBoards(load.m_index);
    } else {
        // Passes a copy, because AuthenticatePlayer overwrites the stored callback with its
        // argument. After a successful sign-in, Authentiation resumes with the stored index.
        AuthenticatePlayer(load.m_callback, true);
    }
}

void LeaderboardHandler::RefreshLeaderBoards(int index) {
    const std::string board = BoardOf(index + 1);
    if (!HasConsent() || board.empty()) return;
    // Must come before UnlessSuperseded, which captures the current number.
    ++load.serial;
    Services().LoadScores(board, kMostEntries, load.m_timeSpan, UnlessSuperseded(ScoresLoaded));
}

void LeaderboardHandler::ScoresLoaded(const ScoreAnswer& answer) {
    SetText(load.m_text, "Loading Data");
    load.m_scores = answer.scores;
    // An answer of 30 entries is cut to its first 25, which also bounds the ids that GetUsers
    // sends.
    if (std::ssize(load.m_scores) > kMostEntries) load.m_scores.resize(kMostEntries);
    load.m_player = answer.playerScore;
    GetUsers();
}

void LeaderboardHandler::GetUsers() {
    if (!HasConsent() || !Services().IsAuthenticated()) return;
    std::vector<std::string> ids;
    for (const ScoreEntry& entry : load.m_scores) ids.push_back(entry.userID);
    Services().LoadUsers(ids, UnlessSuperseded(UsersAndScoresLoaded));
}

void LeaderboardHandler::UsersAndScoresLoaded(const std::vector<UserProfile>& users) {
    if (!HasConsent()) return;
    LeaderBoardData data;
    data.PlayerScore = load.m_player;
    for (const ScoreEntry& entry : load.m_scores) {
        // Matched by id, not by position, so a missing or reordered profile cannot shift the
        // names. An entry without a profile shows its id instead.
        const auto user = std::ranges::find(users, entry.userID, &UserProfile::id);
        data.UserNames.push_back(user != users.end() ? user->userName : entry.userID);
        data.Score.push_back(entry.formattedValue);
        data.Rank.push_back(entry.rank);
    }
    // A copy, since the receiver may ask for another board.
    if (const Callback receiver = load.m_callback) receiver(data);
}

void LeaderboardRow::Show(int place, std::string player, std::string points) const {
    if (name) name->tags = false;
    SetText(rank, fmt::format("{}°", place));
    SetText(name, std::move(player));
    SetText(score, std::move(points));
}

// `entry` must be a valid index of all three lists, as it is not checked here.
void LeaderboardRow::Show(const LeaderBoardData& data, int entry) const {
    Show(data.Rank[entry], data.UserNames[entry], data.Score[entry]);
}

void LeaderboardRow::Clear() const {
    for (const Ref<Text>& cell : {rank, name, score}) SetText(cell, "");
}

} // namespace cubeburst
