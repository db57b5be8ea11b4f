/*
 * Runs the splash and the intro comic, each of which ends by loading a scene. LogoChangerScript
 * dresses the sprite and the camera for the studio in its settings, then lets a clock run out and
 * loads the next build index. ComicController fills in its captions when enabled and starts a
 * routine that shows the pages in order, signals the animators around each one and finally calls
 * changeLevel.
 */
#include "frame/startup/intro.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/sprites.h"
#include "engine/ui/text.h"
#include "frame/locator.h"
#include "frame/scene_management.h"
#include "frame/ui/ui_manager.h"

namespace cubeburst {

namespace {

// The clock starts at -1.2 by default, so the splash lasts about 1.3 seconds.
constexpr float kSplashEnd = 0.1f; // on the splash's clock
constexpr int kFrameRate = 60;

// Seconds
constexpr float kComicLeadIn = 0.3f;
constexpr float kPageHold = 0.5f;
constexpr float kPageTurn = 1;

} // namespace

RECORD(LogoChangerScript::Content) {
    FIELDS(name, studio, _sprite, _color);
}

COMPONENT(LogoChangerScript) {
    FIELDS(settings, m_TimeToSwitch, spriteRenderer, camera, content);
}

void LogoChangerScript::OnStart() {
    Set();
    Time::SetTargetFrameRate(kFrameRate);
}

void LogoChangerScript::OnFrame() {
    m_TimeToSwitch += Time::Delta();
    if (m_TimeToSwitch > kSplashEnd && !std::exchange(leaving, true))
        SceneManagement::Load(SceneManagement::Index() + 1);
}

void LogoChangerScript::Set() {
    if (!settings) settings = StudioSettings::Instance();
    Set(settings->studio);
}

void LogoChangerScript::Set(StudioSettings::Studio studio) {
    const Content* entry = GetContent(studio);
    // Without an entry, a renderer and a camera, the splash keeps its present look.
    if (!entry || !spriteRenderer || !camera) return;
    spriteRenderer->sprite = entry->_sprite;
    camera->backgroundColor = entry->_color;
}

const LogoChangerScript::Content*
LogoChangerScript::GetContent(StudioSettings::Studio studio) const {
    const auto entry = std::ranges::find(content, studio, &Content::studio);
    return entry == content.end() ? nullptr : &*entry;
}

COMPONENT(ComicController) {
    FIELDS(m_TimeBetweenSlides, m_Music, texts, m_Comics, m_ComicImages);
    OPERATIONS(changeLevel);
}

void ComicController::OnEnable() {
    Switch(m_ComicImages, false);
    if (m_Music) m_Music->Play();
    m_Anim = Get<Animator>();
    // Stops at the shorter list: three texts and five captions fill the first three.
    for (std::size_t index = 0; index < std::min(texts.size(), m_Comics.size()); ++index) {
        if (m_Comics[index])
            SetText(m_Comics[index]->GetInChildren<Text>(Search::IncludeInactive), texts[index]);
    }
    Start(Tell());
}

// With panels 2 seconds apart, a page of four takes 8 seconds, then 0.5 for the hold and 1 for the
// turn. Null pages cost no time.
Routine ComicController::Tell() {
    co_await Seconds(kComicLeadIn);
    for (const Ref<Object>& page : m_ComicImages) {
        if (!page) continue;
        // Lowers the flag that the previous page raised, so that the animators can be signalled
        // again at this page's end.
        SignalPageEnd(false);
        page->SetActive(true);
        const std::vector<Ref<Object>> panels = page->Children();
        for (const Ref<Object>& panel : panels) {
            Switch(panel, true);
            co_await Seconds(m_TimeBetweenSlides);
        }
        co_await Seconds(kPageHold);
        SignalPageEnd(true);
        co_await Seconds(kPageTurn);
    }
    changeLevel();
}

void ComicController::SignalPageEnd(bool ended) const {
    for (const Ref<Object>& comic : m_Comics) {
        if (const auto animator = comic ? comic->Get<Animator>() : nullptr)
            animator->SetFlag("endFrame", ended);
    }
    if (m_Anim) m_Anim->SetFlag("endComics", ended);
}

void ComicController::changeLevel() {
    object().SetActive(false);
    // Hides the panels too, since OnEnable hides only the pages and a second showing would
    // otherwise start with its panels visible.
    for (const Ref<Object>& page : m_ComicImages) {
        if (page) Switch(page->Children(), false);
    }
    if (Locator::Fetch(managerUI)) UIManager::LoadScene(SceneName::OfLevel(1));
}

} // namespace cubeburst
