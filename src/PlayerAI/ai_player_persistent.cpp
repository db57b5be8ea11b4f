#include "PlayerAI/ai_player_persistent.h"

#include "PlayerAI/run_log.h"
#include "engine/scene/engine.h"
#include "frame/scene_management.h"

namespace cubeburst {
namespace {

constexpr float kUploadSeconds = 8;

} // namespace

COMPONENT(AIPlayerPersistent) {
    FIELDS(enemieHits, enemieDeathPos, doPlayerPositions, level);
    OPERATIONS(GetLevelNumber);
}

void AIPlayerPersistent::OnCreate() {
    if (Instance) return;
    Instance = this;
    object().KeepAcrossLoads();
}

void AIPlayerPersistent::GetLevelNumber() {
    level = SceneManagement::GetLevelNum();
}

void AIPlayerPersistent::OnFrame() {
    // A cleared level leads away from the bot, to the map; its run still ends on time.
    if (run.scene.empty() || run.ended || Time::Frame() - run.lastBotFrame <= 1) return;
    run.seconds += Time::Delta();
    if (const Ref<RunLog> log = Get<RunLog>(); log && run.seconds > kLongestRun) EndRun(*log);
}

void AIPlayerPersistent::EndRun(RunLog& log) {
    if (std::exchange(run.ended, true)) return;
    log.ScreenShot();
    Start(WaitToEndPlayerAI());
}

Routine AIPlayerPersistent::WaitToEndPlayerAI() {
    Log::Debug("Waiting to send last log to server (including screenshoot)");
    co_await Seconds(kUploadSeconds);
    Engine::Current().RequestQuit();
}

} // namespace cubeburst
