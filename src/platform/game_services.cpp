/*
 * Serves sign-in, scores and profiles for a single local player out of a score book on disk. Each
 * request works out its result at once and passes it to Answer, which defers the callback.
 * Authenticate opens the book and then has the shared signedIn flag raised; as that happens only
 * with an open book, the other methods test the flag before they touch the book.
 */
#include "platform/game_services.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/data_folder.h"
#include "platform/platform.h"
#include "platform/score_book.h"

namespace cubeburst {
namespace {

constexpr const char* kFile = "leaderboards.sqlite";
const UserProfile kPlayer{"local", "You"};

// Counts days from 1 January 1970, so 2 January 1970 is 1. Neighbouring dates differ by one even
// across months, which lets Best subtract days.
std::int64_t DayNumber(const LocalDate& date) {
    const std::chrono::sys_days day = std::chrono::year(date.year) / date.month / date.day;
    return day.time_since_epoch().count();
}

template <class Callback, class Result>
void Answer(Callback done, Result result) {
    // The closure owns the callback and the result, since the caller's locals are gone when it
    // runs.
    if (done)
        Platform::Current().Later(
            [done = std::move(done), result = std::move(result)] { done(result); });
}

class LocalGameServices final : public GameServices {
public:
    void Activate() override { active = true; }
    void SetDebugLog(bool on) override { debugLog = on; }

    void Authenticate(Done done) override {
        // An open book is kept, and one that failed to open is tried again at the next sign-in.
        if (active && !(book && book->IsOpen())) book.emplace(DataFolder::Path() / kFile);
        const bool success = active && book->IsOpen();
        if (debugLog) Log::Debug("Game services: sign-in {}", success ? "accepted" : "refused");
        // The closure holds the flag itself and not this object. It is queued ahead of the answer,
        // so that the callback can find the player signed in.
        Platform::Current().Later([signedIn = signedIn, success] { *signedIn = success; });
        Answer(std::move(done), success);
    }

    bool IsAuthenticated() const override { return *signedIn; }
    /// A sign-in that is still under way sets the old flag, and so comes to nothing.
    void SignOut() override { signedIn = std::make_shared<bool>(false); }
    UserProfile LocalUser() const override { return *signedIn ? kPlayer : UserProfile(); }

    void ReportScore(std::int64_t score, const std::string& board, Done done) override {
        Answer(std::move(done),
               *signedIn && !board.empty() && book->Add(board, DayNumber(Time::Today()), score));
    }

    void LoadScores(const std::string& board, int rows, TimeSpan span,
                    std::function<void(const ScoreAnswer&)> done) override {
        ScoreAnswer answer;
        if (const std::optional<std::int64_t> best = *signedIn ? Best(board, span) : std::nullopt) {
            // With one player the rank can only be 1. The player's score is given even when no
            // rows are asked for.
            answer.playerScore = {1, kPlayer.id, *best, std::to_string(*best)};
            if (rows > 0) answer.scores = {*answer.playerScore};
        }
        Answer(std::move(done), answer);
    }

    void LoadUsers(const std::vector<std::string>& ids,
                   std::function<void(const std::vector<UserProfile>&)> done) override {
        const bool known = *signedIn && std::ranges::count(ids, kPlayer.id) > 0;
        // The player appears once, however often the id was asked for.
        Answer(std::move(done), std::vector<UserProfile>(known ? 1 : 0, kPlayer));
    }

    void ShowLeaderboardScreen(const std::string&) override {}

private:
    std::optional<std::int64_t> Best(const std::string& board, TimeSpan span) {
        using Days = std::numeric_limits<std::int64_t>;
        if (span == TimeSpan::AllTime) return book->Best(board, Days::min(), Days::max());
        const LocalDate date = Time::Today();
        const std::int64_t today = DayNumber(date);
        // On a Wednesday, with weekday 3 and day number 100, the week runs from 97 to 100; a daily
        // span is just 100.
        return book->Best(board, span == TimeSpan::Weekly ? today - date.weekday : today, today);
    }

    bool active = false;
    bool debugLog = false;
    std::shared_ptr<bool> signedIn = std::make_shared<bool>(false);
    std::optional<ScoreBook> book;
};

} // namespace

std::unique_ptr<GameServices> MakeLocalGameServices() {
    return std::make_unique<LocalGameServices>();
}

} // namespace cubeburst
