#pragma once

#include "engine/prelude.h"
#include "platform/game_services.h"

namespace cubeburst {

class Text;

/// The top of one board, best first. The three lists are equally long.
struct LeaderBoardData {
    std::vector<std::string> UserNames, Score;
    std::vector<int> Rank;
    std::optional<ScoreEntry> PlayerScore;
};

/// Loads boards for the screens, one at a time: a newer request takes the place of an older one.
/// Nothing here reaches the game services until the player has agreed.
class LeaderboardHandler {
public:
    using Callback = std::function<void(const LeaderBoardData&)>;

    static constexpr int kBoards = 6; // for the first six levels
    static constexpr int kMostEntries = 25;

    static bool HasConsent();
    /// Empty for a level that has no board.
    static std::string BoardOf(int level);
    /// A receiver that is dropped when its screen is gone.
    template <class Screen>
    static Callback Receiver(Screen& screen, void (Screen::*method)(const LeaderBoardData&)) {
        return [owner = Ref(&screen), method](const LeaderBoardData& data) {
            if (owner) ((*owner).*method)(data);
        };
    }

    /// Signs in if need be, and loads. `text` tells the player how far that has got.
    static void CallRefresh(const std::string& board, TimeSpan span, Callback callback,
                            const Ref<Text>& text);
    /// Keeps the span and the status text of the last load.
    static void CallRefresh(int index, Callback callback);
    /// Signs in, and forgets who was waiting for a board.
    static void Init(bool reload);
    static void AuthenticatePlayer(Callback callback, bool reload);

private:
    static void Authentiation(bool success);
    static void AuthentiationNoRefresh(bool) {}
    static void CheckUserAndRefresh();
    static void RefreshLeaderBoards(int index);
    static void ScoresLoaded(const ScoreAnswer& answer);
    static void GetUsers();
    static void UsersAndScoresLoaded(const std::vector<UserProfile>& users);
};

/// The three texts of one line of a board. Any of them may be missing.
struct LeaderboardRow {
    Ref<Text> rank, name, score;

    /// The name comes from outside, so it is never read as markup.
    void Show(int place, std::string player, std::string points) const;
    void Show(const LeaderBoardData& data, int entry) const;
    void Clear() const;
};

} // namespace cubeburst
