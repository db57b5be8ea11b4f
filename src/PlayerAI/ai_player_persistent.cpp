#include "PlayerAI/ai_player_persistent.h"

#include "PlayerAI/run_log.h"
#include "PlayerAI/senders.h"
#include "engine/scene/engine.h"
#include "frame/scene_management.h"
#include "frame/ui/menu/ui_menu.h"
#include "frame/ui/ui_manager.h"
#include "levels/economy/daily_reward.h"

namespace cubeburst {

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
    if (playsOn && SceneManagement::Name() == SceneName::kMenu) PlayOn();
    // A level that a tester started meanwhile makes it moot.
    if (playsOn && SceneManagement::IsLevel()) playsOn = false;
    // A cleared level leads away from the bot, to the map; its run still ends on time.
    if (run.scene.empty() || run.ended || Time::Frame() - run.lastBotFrame <= 1) return;
    run.seconds += Time::Delta();
    if (const Ref<RunLog> log = Get<RunLog>(); log && run.seconds > kLongestRun) EndRun(*log);
}

void AIPlayerPersistent::PlayOn() {
    const Ref<UIManager> ui = UIManager::instance;
    if (!ui || ui->ShowsLoadingOrOffer()) return;
    // The day's gift is paid as it shows.
    if (const Ref<DailyRewardManager> gift = FindFirst<DailyRewardManager>();
        gift && gift->dailyRewardPopUp && gift->dailyRewardPopUp->IsActive())
        return gift->ClosePopUp();
    const Ref<UIMenu> menu = FindFirst<UIMenu>();
    if (!menu) return;
    playsOn = false;
    Log::Debug("The bot is through the tutorial, and plays on");
    menu->PlayButton();
}

void AIPlayerPersistent::EndRun(RunLog& log) {
    if (std::exchange(run.ended, true)) return;
    // Away from its level the bot has left for the map, which the camera alone shows as a blank;
    // a horde that it cleared shows its own screen over the arena.
    if (SceneManagement::Name() == run.scene && !run.clearedIn)
        log.ScreenShot();
    else
        log.ScreenShotOfScreen();
    Report(log);
    Start(WaitToEndPlayerAI());
}

/// A run that nobody watched is only worth what it tells: one page of the log, which shows the
/// outcome beside the last screenshot, and one row of the statistics form.
void AIPlayerPersistent::Report(RunLog& log) const {
    const std::string outcome = run.clearedIn ? "cleared in " + *run.clearedIn : "not cleared";
    const std::string summary =
        fmt::format("<p>{}: {}, {} deaths, {} ammunition rewards, {} reloads</p>", run.scene,
                    outcome, run.deaths, run.ammunitionRewards, run.reloads);
    const std::string screenshot =
        fmt::format("<p>Screenshot: <img src='{0}' alt='Last Position' style='width: 1440px; "
                    "height: 900px;'> </p>",
                    log.screenShot);
    log.initializeHTMLFormat();
    log.InitPlayerAILog(
        ReplaceAll(log.initialData, "<body></body>", "<body>" + summary + screenshot + "</body>"));
    if (const Ref<SendToGoogle> form = SendToGoogle::Instance) {
        form->SetData({.level = run.scene,
                       .timeLog_a = run.clearedIn.value_or(""),
                       .AmmoWatchesLog_a = std::to_string(run.ammunitionRewards),
                       .DeathWatchesLog_a = std::to_string(run.deaths),
                       .MapFullURL = log.screenShot,
                       .title = "Play-test run",
                       .comments = fmt::format("{}, {} reloads", outcome, run.reloads)});
    }
}

Routine AIPlayerPersistent::WaitToEndPlayerAI() {
    Log::Debug("Waiting to send last log to server (including screenshoot)");
    co_await Seconds(kUploadSeconds);
    Engine::Current().RequestQuit();
}

} // namespace cubeburst
