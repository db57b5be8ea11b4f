/*
 * Asks for a star rating, saves it, and follows it up with either a feedback mail or the store
 * page. Enabling the panel shows the saved stars, or closes it at once if the player has already
 * answered and did not come from the settings. SetStars stores the choice and swaps to the answer
 * panel, where ConfirmEmail runs after a delay if not called sooner. Every way out goes through
 * Close, which decides what the player sees next.
 */
#include "frame/ui/menu/rate_us_manager.h"

#include "PlayerAI/read_load_bvc.h"
#include "engine/content/settings.h"
#include "engine/net/http.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/back_button_manager.h"
#include "frame/data.h"
#include "frame/locator.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/startup/studio_settings.h"
#include "frame/ui/hud/ui_game_play.h"
#include "frame/ui/ui_manager.h"
#include "frame/utility/index_utility.h"
#include "platform/java_bridge.h"
#include "platform/links.h"
#include "platform/platform.h"
#include "player/input/joystick.h"

namespace cubeburst {

namespace {

constexpr int kStars = 5;
// Star indices count from 0, so this is the fourth star. Indices 0 to 2 lead to the mail, and 3
// and 4 to the store.
constexpr int kFirstHappyStar = 3;
constexpr float kAnswerSeconds = 7;

/// Indices into the faces and the messages.
struct Answer {
    int face;
    int message;
};

// One entry per star index: index 2 shows face 0 with message 1, and index 4 shows face 1 with
// message 3.
constexpr std::array<Answer, kStars> kAnswers{{{2, 0}, {0, 1}, {0, 1}, {1, 2}, {1, 3}}};

} // namespace

COMPONENT(RateUsManager) {
    FIELDS(panelA, panleB, settingsGameObject, message, m_Face, m_Faces, m_Stars, m_GreyStar,
           m_GoldStar, messageText);
    OPERATIONS(SetStars, ConfirmEmail, SendBadEmail, DontAskAgain, Close, RemovePopup, Prompted,
               OverrideDontAsk, ActiveGamePlayUIElements);
}

void RateUsManager::OnEnable() {
    Switch(panleB, false);
    Switch(panelA, true);
    // The callback is taken out before it is called, so it runs for one opening only, and one set
    // during the call is kept for the next.
    std::exchange(shown, {})();
    dontAsk = Data::GetBool(Pref::kDontAsk);
    if (dontAsk && !fromSettings) {
        // Close may still load the level select from here, so skipping the question does not hold
        // up the way on from a result screen.
        Close();
    } else {
        ShowStars();
    }
}

void RateUsManager::OnDisable() {
    std::exchange(hidden, {})();
}

void RateUsManager::ShowStars() const {
    for (int star = 0; star < std::ssize(m_Stars); ++star) {
        if (m_Stars[star])
            m_Stars[star]->sprite = Data::GetBool(Pref::RatingStar(star)) ? m_GoldStar : m_GreyStar;
    }
}

void RateUsManager::SetStars(int starIndex) {
    // All five flags are rewritten, so a lower rating clears the stars of a higher one. Index 2
    // saves true, true, true, false, false.
    for (int star = 0; star < kStars; ++star)
        Data::SetBool(Pref::RatingStar(star), star <= starIndex);
    Data::SetBool(Pref::kDontAsk, true);
    // Must follow the saving, since ShowStars reads the stored flags and not starIndex.
    ShowStars();
    m_IndexHolder = starIndex;
    // Reads m_IndexHolder, which therefore has to be set first.
    ShowAnswer();
    Switch(panelA, false);
    Switch(panleB, true);
    Start("StartEmailAutomation", StartEmailAutomation());
}

void RateUsManager::ShowAnswer() const {
    // An index without an answer leaves the face and the message as they are.
    if (IndexUtility::OutOfBounds(kAnswers, m_IndexHolder)) return;
    const Answer answer = kAnswers[m_IndexHolder];
    if (m_Face && answer.face < std::ssize(m_Faces)) m_Face->sprite = m_Faces[answer.face];
    if (answer.message >= std::ssize(messageText)) return;
    const std::string& text = messageText[answer.message];
    // From the fourth star on, the list's last message is added after a blank line. Index 3 shows
    // message 2 followed by that one.
    SetText(message, m_IndexHolder < kFirstHappyStar ? text : text + "\n\n" + messageText.back());
}

Routine RateUsManager::StartEmailAutomation() {
    // Real seconds, so the wait also ends while the game's time is stopped by a pause.
    co_await RealSeconds(kAnswerSeconds);
    ConfirmEmail();
}

void RateUsManager::ConfirmEmail() {
    if (m_IndexHolder < kFirstHappyStar) {
        SendBadEmail();
    } else {
        Platform::Current().links->Open(Settings::Get("storeUrl"));
    }
    Close();
}

void RateUsManager::SendBadEmail() const {
    const std::string address = StudioSettings::Instance()->Email();
    // Without an address no mail is opened, but ConfirmEmail closes the panel all the same.
    if (address.empty()) return;
    const std::string body =
        fmt::format("Tell us what you think about our game, send suggestions and ideas!, and feel "
                    "free to report bugs!\nBundleID {} {}, BVC {}",
                    kApplicationId, CUBEBURST_VERSION, ReadLoadBVC::BVC);
    Platform::Current().links->Open(fmt::format("mailto:{}?subject={}&body={}", address,
                                                MyEscapeURL("Customer Feedback"),
                                                MyEscapeURL(body)));
}

std::string RateUsManager::MyEscapeURL(std::string_view url) {
    return Http::Escape(url);
}

void RateUsManager::DontAskAgain() {
    // Only the stored flag changes; OnEnable reads it the next time the panel opens.
    Data::SetBool(Pref::kDontAsk, true);
    Close();
}

void RateUsManager::Close() {
    object().SetActive(false);
    // The result screen takes precedence: the level select is loaded and the settings are not
    // reopened, even if the panel came from there.
    if (BackButtonManager::instance && BackButtonManager::instance->resultScreenEvent) {
        UIManager::LoadScene(SceneName::kLevelSelect);
    } else if (fromSettings) {
        // A paused level would be left with nothing to press.
        Switch(settingsGameObject, true);
    }
}

void RateUsManager::ActiveGamePlayUIElements(bool value) {
    // Does nothing in a scene without a gameplay HUD.
    if (!Locator::Fetch(gameplayUI)) return;
    Switch(gameplayUI->crosshairs(), value);
    Switch(gameplayUI->tapIcon(), value);
    Switch(gameplayUI->joystick(), value);
    gameplayUI->ActiveAllPopups(value);
}

} // namespace cubeburst
