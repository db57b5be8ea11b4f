#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cubeburst {

enum class TimeSpan { Daily = 1, Weekly = 2, AllTime = 3 };

struct ScoreEntry {
    int rank = 0; // 1 is the best; 0 is none
    std::string userID;
    std::int64_t value = 0;
    std::string formattedValue;
};

struct ScoreAnswer {
    std::vector<ScoreEntry> scores; // best first
    std::optional<ScoreEntry> playerScore;
};

struct UserProfile {
    std::string id;
    std::string userName;
};

/// Sign-in and leaderboards. Every answer comes in a later frame, on the main thread, so a callback
/// must hold a component by a Ref and test it. A callback may be empty. Requests fail while nobody
/// is signed in, and a failed load answers with nothing.
class GameServices {
public:
    using Done = std::function<void(bool success)>;

    virtual ~GameServices() = default;

    /// Must come before Authenticate.
    virtual void Activate() = 0;
    virtual void SetDebugLog(bool on) = 0;
    virtual void Authenticate(Done done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void SignOut() = 0;
    /// Empty while signed out.
    virtual UserProfile LocalUser() const = 0;

    virtual void ReportScore(std::int64_t score, const std::string& board, Done done) = 0;
    /// The top public scores.
    virtual void LoadScores(const std::string& board, int rows, TimeSpan span,
                            std::function<void(const ScoreAnswer&)> done) = 0;
    virtual void LoadUsers(const std::vector<std::string>& ids,
                           std::function<void(const std::vector<UserProfile>&)> done) = 0;
    /// The service's own screen, where it has one, for one board or for all.
    virtual void ShowLeaderboardScreen(const std::string& board = {}) = 0;
};

/// One local player, whose boards are a database in the data folder. Days follow the device's
/// calendar and weeks begin on Sunday. It has no screen of its own.
std::unique_ptr<GameServices> MakeLocalGameServices();

} // namespace cubeburst
