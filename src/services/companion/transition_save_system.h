#pragma once

#include "engine/prelude.h"
#include "platform/java_bridge.h"

namespace cubeburst {

/// Hands the player's progress to the companion app. An error on the bridge is logged, and ends
/// only the operation that met it.
class TransitionSaveSystem : public Component {
    DECLARE_COMPONENT(TransitionSaveSystem, Component);

public:
    inline static Ref<TransitionSaveSystem> instance;

    void InsertGame();
    /// "True" once the companion knows the game as finished. Empty after an error.
    std::string GetGame();
    /// Reports that the game's last level is cleared.
    void Level6Finished();
    void SaveFinishedGame(int earnedCoins, int earnedMedals, const std::string& earnedChest);

    // For trying a provider out by hand
    void SaveData();
    void PrintData() { Log::Debug("INFO {}", GetGame()); }
    void TemporalGetGame() { GetGame(); }
    void TemporalSaveGame() { SaveFinishedGame(14, 10, "basic"); }
    void LoadScene();

private:
    void OnStart() override;

    /// Calls a method of the provider, with the application's id before the arguments.
    template <class Answer>
    std::optional<Answer> Ask(const std::string& method, JavaArguments arguments = {});

    JavaHandle preferencesExample; // the provider
    JavaHandle activityContext;
    bool gameSaved = false;
};

} // namespace cubeburst
