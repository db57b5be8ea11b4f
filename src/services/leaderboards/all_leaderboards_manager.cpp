/*
 * Shows one level's board for one time span in a table of rows that are made once and reused. Page
 * and span changes meet in OnLoadScores, which clears the table, puts up a placeholder and asks
 * LeaderboardHandler. The answer arrives in OnLeaderboardUsersLoaded, which fills the rows and
 * then highlights the player's own. The current choice lives in currentLevel, leaderboardID and
 * ldType, and a page must be changed through ShowPage to keep the first two in step.
 */
#include "services/leaderboards/all_leaderboards_manager.h"

#include "engine/animation/animation.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "frame/launch_controller.h"
#include "frame/locator.h"
#include "frame/scene_management.h"
#include "frame/ui/ui_manager.h"
#include "frame/utility/index_utility.h"
#include "levels/economy/block_currency.h"
#include "platform/analytics.h"
#include "platform/platform.h"
#include "player/input/ui_button.h"
#include "services/rewarded_ads.h"

namespace cubeburst {
namespace {

constexpr int kRows = 100;
constexpr int kHighlightChild = 3; // of a row

/// A row and its highlight both begin with a badge that holds the rank, the name and the score.
LeaderboardRow TextsOf(const Object& line) {
    return {line.Child(0)->Child(0)->Get<Text>(), line.Child(1)->Get<Text>(),
            line.Child(2)->Get<Text>()};
}

} // namespace

COMPONENT(AllLeaderboardsManager) {
    FIELDS(rewaredCubes, cubesLabel, info, messageLog, weaponUpgradesButton, plusCubesButtons, grid,
           rowTemplate, emptyNotice, buttonSelected, buttonModeSelected);
    FIELDS(leaderboardID, ldType, currentLevel);
    OPERATIONS(pageChange, LogIn, OnLogOut, OpenAllLeaderboard, CloseAllLeaderboard,
               AnalyticsForLeaderboard, InicializeLeaderboardFields, ShowAd, LoadWeaponUpgrade,
               UpdateCubes);
}

// The rows are made at the first opening, so that a launch does not pay for them.
void AllLeaderboardsManager::OnCreate() {
    // The first load, in OnEnable, needs this id as well as the rows made below. Without a grid or
    // a template no rows are made.
    leaderboardID = LeaderboardHandler::BoardOf(currentLevel);
    for (int index = 0; index < kRows && grid && rowTemplate; ++index) {
        const Ref<Object> row = Instantiate(*rowTemplate, grid);
        const Ref<Object> highlight = row->Child(kHighlightChild);
        rows.push_back({row, highlight, TextsOf(*row), TextsOf(*highlight)});
    }
}

void AllLeaderboardsManager::OnEnable() {
    // The exchange yields true once, so later openings do not load from here. OpenAllLeaderboard
    // and LogIn do that themselves.
    if (std::exchange(m_isFirstTime, false)) OnLoadScores(ldType);
    UpdateCubes();
    if (weaponUpgradesButton)
        weaponUpgradesButton->up.Add(*this, &AllLeaderboardsManager::LoadWeaponUpgrade);
    if (plusCubesButtons) plusCubesButtons->up.Add(*this, &AllLeaderboardsManager::ShowAd);
}

void AllLeaderboardsManager::OnStart() {
    _ALM = this;
    // While it is closed it must not take the service from the result screen.
    LaunchController::m_action.Add(*this, [this] {
        if (IsRunning()) ShowSpan(TimeSpan::Daily);
    });
}

void AllLeaderboardsManager::OnDisable() {
    // Undoes what OnEnable added. Otherwise each reopening would add the handlers again, and one
    // click on the cubes button could pay several times.
    for (const Ref<UIButton>& button : {weaponUpgradesButton, plusCubesButtons}) {
        if (button) button->up.Remove(*this);
    }
}

void AllLeaderboardsManager::OnClick(const Object& button) {
    const std::string& name = button.name;
    for (int level = 1; level <= LeaderboardHandler::kBoards; ++level) {
        // A click on the page that is already shown loads nothing.
        if (name != fmt::format("Lvl{}Btn", level) || level == currentLevel) continue;
        ShowPage(level);
        Note(fmt::format("Getting leaderboard Level{}...\n", level));
    }
    if (name == "LdrBrdTodayBtn") ShowSpan(TimeSpan::Daily);
    if (name == "LdrBrdWeekBtn") ShowSpan(TimeSpan::Weekly);
    if (name == "LdrBrdAllTimeBtn") ShowSpan(TimeSpan::AllTime);
    if (name == "ButtonLogIn") LogIn();
    if (name == "ButtonLogOut") OnLogOut();
    // Runs after any button, even when the page stayed the same, so the toggles are set from
    // currentLevel again.
    MarkPage();
}

void AllLeaderboardsManager::pageChange() {
    // The remainder wraps before 1 is added: with six boards, level 5 leads to 6, and level 6
    // leads to 0 + 1 = 1.
    ShowPage(currentLevel % LeaderboardHandler::kBoards + 1);
    MarkPage();
}

void AllLeaderboardsManager::ShowPage(int level) {
    currentLevel = level;
    leaderboardID = LeaderboardHandler::BoardOf(level);
    // The chosen span survives a change of page. The id must be set before this call, which passes
    // it on.
    OnLoadScores(ldType);
}

void AllLeaderboardsManager::MarkPage() {
    SetText(info, fmt::format("Level {}", currentLevel));
    for (int index = 0; index < std::ssize(buttonSelected); ++index) {
        // The list starts at 0 and levels at 1, so entry 2 is on for level 3 and the others are
        // off.
        if (buttonSelected[index]) buttonSelected[index]->SetOn(index + 1 == currentLevel);
    }
}

void AllLeaderboardsManager::ShowSpan(TimeSpan span) {
    ldType = span;
    OnLoadScores(span);
    Switch(buttonModeSelected, false);
    // All the marks are off by now. The lookup relies on the spans being numbered from 1 in the
    // list's order, so that a span of value 2 marks the second entry.
    Switch(IndexUtility::At(buttonModeSelected, static_cast<int>(span) - 1), true);
}

void AllLeaderboardsManager::LogIn() {
    LeaderboardHandler::Init(true);
    OnLoadScores(ldType); // the sign-in has forgotten who was waiting
}

// The stored agreement is not deleted here, unlike in GoogleSignIn::SignIn.
void AllLeaderboardsManager::OnLogOut() {
    Platform::Current().gameServices->SignOut();
    Note("Log Out");
}

void AllLeaderboardsManager::OpenAllLeaderboard() {
    object().SetActive(true);
    OnLoadScores(ldType);
}

void AllLeaderboardsManager::clearLeaderboard() {
    Switch(emptyNotice, false);
    // The highlight's texts are only hidden and keep their old content. MarkLocalPlayer writes
    // them anew whenever it shows a highlight.
    for (const Row& row : rows) {
        row.plain.Clear();
        Switch({row.object, row.highlight}, false);
    }
}

void AllLeaderboardsManager::OnLoadScores(TimeSpan span) {
    clearLeaderboard();
    // The first row stands in for the table until the answer comes, and the callback clears it
    // again before it shows any players.
    const Row first = IndexUtility::At(rows, 0);
    Switch(first.object, true);
    SetText(first.plain.name, "No data");
    LeaderboardHandler::CallRefresh(
        leaderboardID, span,
        LeaderboardHandler::Receiver(*this, &AllLeaderboardsManager::OnLeaderboardUsersLoaded),
        first.plain.name);
}

void AllLeaderboardsManager::OnLeaderboardUsersLoaded(const LeaderBoardData& data) {
    Note(fmt::format("There was {} profiles loaded \n", data.UserNames.size()));
    clearLeaderboard();
    // For an empty answer the loop below does not run, so the notice stands alone.
    Switch(emptyNotice, data.UserNames.empty());
    for (int index = 0; index < std::ssize(data.UserNames); ++index) {
        const Row row = IndexUtility::At(rows, index);
        Note(fmt::format("LeaderbardRank: {}",
                         row.plain.rank ? row.plain.rank->object().Path() : ""));
        Switch(row.object, true);
        // The same index picks the row and the entry in the data, so the rows keep the order of
        // the answer.
        row.plain.Show(data, index);
        Note(fmt::format("LeaderbardRowUpdated: {}", index));
    }
    MarkLocalPlayer(data);
}

void AllLeaderboardsManager::MarkLocalPlayer(const LeaderBoardData& data) {
    const UserProfile player = Platform::Current().gameServices->LocalUser();
    Note("Local User ID: " + player.id);
    for (int index = 0; index < std::ssize(data.UserNames); ++index) {
        Note("\nUser ID: " + data.UserNames[index]);
        // The comparison uses the user name; the id goes only to the log. The note below is
        // written for each entry that differs, so a player in third place leaves two of them
        // before the match, and they do not mean that the player is missing.
        if (data.UserNames[index] != player.userName) {
            Note("\nLocal User Rank Not Found");
            continue;
        }
        Note(fmt::format("\nLocal User Rank Found{}", index));
        const Row row = IndexUtility::At(rows, index);
        Switch(row.highlight, true);
        // The highlight has its own set of texts, so the entry is written a second time.
        row.highlighted.Show(data, index);
    }
}

void AllLeaderboardsManager::Note(std::string_view line) {
    if (messageLog) messageLog->text += line;
}

void AllLeaderboardsManager::AnalyticsForLeaderboard() {
    Log::Debug("Analytics");
    Platform::Current().analytics->Record("SixLevelsLeaderboard", {});
}

void AllLeaderboardsManager::ShowAd() {
    if (RewardedAds::instance) RewardedAds::instance->LoadRewarded();
    BlockCurrency::Add(rewaredCubes);
    // Comes after the payment, because the label reads the balance.
    UpdateCubes();
}

void AllLeaderboardsManager::UpdateCubes() {
    SetText(cubesLabel, fmt::format("x {}", BlockCurrency::Balance()));
}

void AllLeaderboardsManager::LoadWeaponUpgrade() {
    CloseAllLeaderboard(); // or it would come back with the UI root, over whatever follows the shop
    SceneManagement::Load(SceneName::kWeaponUpgrade);
    Switch(Locator::Get<UIManager>(), false);
}

COMPONENT(LeaderboardPanelButton) {}

void LeaderboardPanelButton::OnPointerClick(const PointerEvent&) {
    // The panel is looked up at each click. A button outside any panel ignores the click.
    if (const auto panel = GetInParents<AllLeaderboardsManager>()) panel->OnClick(object());
}

COMPONENT(CurrencyScaleAnimation) {}

void CurrencyScaleAnimation::OnCreate() {
    if (const auto animation = Get<Animation>()) animation->Play("CubesAmount");
}

} // namespace cubeburst
