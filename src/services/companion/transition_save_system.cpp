/*
 * Relays the player's progress to a Java provider object. Reports and queries go through Ask,
 * whose optional is empty when the bridge throws, so that a refusal (false) and a failure (no
 * value) stay apart. OnStart registers the shared copy and then inserts the game at once.
 */
#include "services/companion/transition_save_system.h"

#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/singleton_behaviour.h"
#include "platform/platform.h"

namespace cubeburst {
namespace {

// An empty optional does not equal false, so a bridge error, which Ask has already logged, adds no
// second message here.
void LogRefusal(std::optional<bool> accepted) {
    if (accepted == false) Log::Debug("There was a problem when saving the game");
}

void LogAnswer(std::optional<bool> accepted) {
    if (accepted) Log::Debug("SAVED GAME {}", *accepted ? "True" : "False");
}

} // namespace

COMPONENT(TransitionSaveSystem) {
    FIELDS(gameSaved);
    OPERATIONS(InsertGame, Level6Finished, SaveFinishedGame, SaveData, PrintData, TemporalGetGame,
               TemporalSaveGame, LoadScene);
}

template <class Answer>
std::optional<Answer> TransitionSaveSystem::Ask(const std::string& method,
                                                JavaArguments arguments) {
    arguments.insert(arguments.begin(), std::string(kApplicationId));
    try {
        JavaBridge& java = *Platform::Current().java;
        // The activity is fetched once and kept. The provider is looked up again for each call,
        // and gets the context before the requested method runs.
        if (!activityContext) activityContext = java.CurrentActivity();
        const JavaHandle providerClass = java.FindClass(kCompanionProviderClass);
        preferencesExample = JavaCast<JavaHandle>(providerClass->Call("instance"));
        preferencesExample->Call("setContext", {activityContext});
        return JavaCast<Answer>(preferencesExample->Call(method, arguments));
    } catch (const JavaError& error) {
        Log::Warning("The companion's {} failed: {}", method, error.what());
        return std::nullopt;
    }
}

void TransitionSaveSystem::OnStart() {
    KeepFirstCopy(instance, *this);
    InsertGame();
}

void TransitionSaveSystem::InsertGame() {
    Log::Debug("INSERTING GAME?");
    Log::Debug("SAVING");
    const std::optional<bool> accepted = Ask<bool>("InsertGame");
    // An error counts as not saved.
    gameSaved = accepted.value_or(false);
    LogRefusal(accepted);
}

std::string TransitionSaveSystem::GetGame() {
    return Ask<std::string>("GetGame").value_or("");
}

void TransitionSaveSystem::Level6Finished() {
    LogRefusal(Ask<bool>("Level6Finished"));
}

// The numbers travel as text: 14 coins, 10 medals and "basic" reach the provider as the
// application's id, "14", "10" and "basic".
void TransitionSaveSystem::SaveFinishedGame(int earnedCoins, int earnedMedals,
                                            const std::string& earnedChest) {
    const std::optional<bool> accepted =
        Ask<bool>("SaveFinishedGame",
                  {std::to_string(earnedCoins), std::to_string(earnedMedals), earnedChest});
    // Only a real answer overwrites the stored flag. After an error the earlier value stays.
    if (accepted) Preferences::SetInt(Pref::kTransitionFinished, *accepted ? 1 : 0);
    LogAnswer(accepted);
}

void TransitionSaveSystem::SaveData() {
    LogAnswer(Ask<bool>("InsertGame"));
}

void TransitionSaveSystem::LoadScene() {
    SceneManagement::Load(SceneName::kCinematic);
}

} // namespace cubeburst
