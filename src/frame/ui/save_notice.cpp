/*
 * Turns the state of saving into words on the screen. SaveNotice compares the current problem with
 * the last one in each frame, sets its text when they differ, and draws that text as a strip for
 * as long as it is not empty. SavedProgressText swaps the words of a single Text by the same
 * state.
 */
#include "frame/ui/save_notice.h"

#include "engine/scene/engine.h"
#include "engine/ui/overlay.h"
#include "engine/ui/text.h"
#include "frame/singleton_behaviour.h"

namespace cubeburst {

COMPONENT(SaveNotice) {
    FIELDS(againSeconds, text);
}

std::string_view SaveNotice::TextOf(SaveProblem problem) {
    switch (problem) {
    case SaveProblem::None: return "Your progress is being saved again.";
    case SaveProblem::Full: return "The disk is full, so your progress is not being saved.";
    case SaveProblem::ReadOnly:
        return "The save folder cannot be written, so your progress is not being saved.";
    case SaveProblem::InUse:
        return "Cubeburst is open in another window, so progress here is not saved.";
    case SaveProblem::Hung: return "Saving is held up, so your latest progress is not saved.";
    case SaveProblem::Failed: return "Your progress cannot be saved at the moment.";
    }
    // Reached only by a value outside the cases above. The empty text draws nothing.
    return {};
}

void SaveNotice::OnCreate() {
    KeepFirstCopy(instance, *this);
}

void SaveNotice::OnFrame() {
    const SaveProblem now = Preferences::Problem();
    // The exchange stores the new state and yields the old one, so the block runs only on a
    // change. As the field starts at None, nothing is shown until a first problem occurs.
    if (now != std::exchange(problem, now)) {
        text = TextOf(now);
        // A problem stays up until the state changes. If saving resumes at second 100, the good
        // news goes at 104 with the default of 4.
        hideAt = now == SaveProblem::None ? Time::PreciseReal() + againSeconds : kInfinity;
    }
    if (Time::PreciseReal() >= hideAt) text.clear();
}

void SaveNotice::OnOverlay() {
    if (text.empty()) return;
    const IVec2 screen = ScreenSize();
    OverlayStyle style;
    style.fontSize = std::max(14, screen.y / 28);
    style.color = Color::white;
    style.align = Align::Center;
    // Above the ammunition, and below the prompts of the menus. A letter is about half as wide
    // as it is high.
    const auto fontSize = static_cast<float>(style.fontSize);
    // The extra 2 leaves a margin of one letter height on each side. On a screen 1080 high the
    // font size is 38, so 50 characters give 38 * (26 + 2) = 1064.
    const float width = fontSize * (0.52f * static_cast<float>(text.size()) + 2);
    const Vec2 size = {std::min(width, static_cast<float>(screen.x) * 0.96f), fontSize * 1.6f};
    const Rect strip{(static_cast<float>(screen.x) - size.x) / 2,
                     static_cast<float>(screen.y) * 0.745f, size.x, size.y};
    Overlay overlay(-100);
    overlay.Box(strip, {0, 0, 0, 0.6f});
    overlay.Label(strip, text, style);
}

COMPONENT(SavedProgressText) {
    FIELDS(unsaved, saved);
}

void SavedProgressText::OnStart() {
    // Must be taken before OnFrame first replaces the words, or they would be lost.
    if (const Ref<Text> text = Get<Text>()) saved = text->text;
}

void SavedProgressText::OnFrame() {
    if (const Ref<Text> text = Get<Text>())
        SetText(text, Preferences::Problem() == SaveProblem::None ? saved : unsaved);
}

} // namespace cubeburst
