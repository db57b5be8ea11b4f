/*
 * Turns keys and controller buttons into presses on controls, and moves a focus among them by the
 * arrows. Each update first ends or calls off the presses under way, then starts those of
 * shortcuts, and turns to the focus if no shortcut fired. The focus lives in `trail`, whose last
 * entry is the current one, while `focusShown` tells whether it can be seen. The trail outlives
 * the mark, so a focus hidden by the mouse comes back where it was.
 */
#include "engine/ui/system/key_router.h"

#include "engine/input/input.h"
#include "engine/render/running.h"
#include "engine/ui/control.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/shortcut.h"
#include "engine/ui/system/screen.h"

namespace cubeburst {
namespace {

constexpr const char* kSubmit = "Menu Submit";
constexpr double kFirstRepeat = 0.4; // seconds
constexpr double kRepeat = 0.1;
/// A control that covers more of the screen than this is a backdrop, which takes no focus.
constexpr float kLargestShare = 0.4f;
/// How much further away a control seems for lying to one side of the way.
constexpr float kSidewaysCost = 4;

struct Arrow {
    std::string_view button;
    float x;
    float y;
};
constexpr std::array<Arrow, 4> kArrows{
    {{"Menu Left", -1, 0}, {"Menu Right", 1, 0}, {"Menu Up", 0, 1}, {"Menu Down", 0, -1}}};

std::vector<const Element*> Focusable(const Screen& screen) {
    const Vec2 whole = Canvas::WholeScreen().size;
    std::vector<const Element*> controls = screen.Controls();
    std::erase_if(controls, [&](const Element* control) {
        // Both sizes are in canvas units, so the shares are free of the screen's resolution. Half
        // the width by nine tenths of the height is 0.45, which is too large.
        const Vec2 share = control->placement.size / whole;
        return !control->navigable || share.x * share.y > kLargestShare;
    });
    return controls;
}

/// Infinite unless `to` lies that way.
float TravelCost(const Rect& from, const Rect& to, Vec2 direction) {
    const Vec2 offset = to.Center() - from.Center();
    const Vec2 along = glm::abs(direction);
    const Vec2 across(along.y, along.x);
    // The centre must lie more than half the larger size away, so neighbours that mostly overlap
    // do not count. A control is never its own neighbour, as its offset is zero.
    if (Dot(offset, direction) <= Dot(glm::max(from.Size(), to.Size()), along) / 2)
        return kInfinity;
    const Vec2 gap = glm::max(glm::abs(offset) - (from.Size() + to.Size()) / 2.f, Vec2(0));
    constexpr float kTieBreak = 0.05f;
    // Going down between controls of 100 by 40, one 100 straight below has a gap of 60 and costs
    // 65. One at (150, -60) has gaps of 50 across and 20 along, and costs about 228, although it
    // starts nearer in height.
    return Dot(gap, along) + kSidewaysCost * Dot(gap, across) + kTieBreak * Length(offset);
}

bool IsFirstFocus(const Element& control) {
    const Ref<FirstFocus> mark = control.object->Get<FirstFocus>();
    return mark && mark->IsEnabled();
}

} // namespace

void KeyRouter::Update() {
    // Each step looks at the screen afresh, since the one before may have changed it.
    FollowPresses(Screen());
    // A key that fired a shortcut does not also move or press the focus in the same frame.
    if (!PressShortcuts(Screen())) Navigate(Screen());
}

void KeyRouter::PressWith(const std::string& button, const Element& control) {
    const Vec2 center = control.placement.Center();
    // The button is kept with the press, so that FollowPresses knows which one to wait for.
    KeyPress key{button, {}, {PointerEvent::kKeyFinger, center, {}, center, control.object}};
    key.press.Begin(control.object, key.event);
    presses.push_back(std::move(key));
}

void KeyRouter::FollowPresses(const Screen& screen) {
    for (KeyPress& key : presses) {
        const Element* control = screen.Find(key.press.Held());
        // Asked before the key: a control that becomes unreachable in the very frame in which the
        // key is let go is called off, not released.
        if (!control || !screen.IsReachable(*control)) {
            key.press.Cancel(key.event);
        } else if (!Input::Held(key.button)) {
            key.press.Release(key.event);
        }
    }
    std::erase_if(presses, [](const KeyPress& key) { return !key.press.Held(); });
}

bool KeyRouter::PressShortcuts(const Screen& screen) {
    // Gathered first and pressed afterwards, because a press can run code that switches shortcuts
    // on or off, and so changes the list being walked.
    std::vector<std::pair<std::string, const Element*>> due;
    for (const Shortcut* shortcut : Running<Shortcut>::All()) {
        Guarded(shortcut, [&] {
            if (shortcut->button.empty() || !Input::Pressed(shortcut->button)) return;
            const Element* control = screen.Find(&shortcut->object());
            if (control && screen.IsReachable(*control))
                due.emplace_back(shortcut->button, control);
        });
    }
    for (const auto& [button, control] : due) PressWith(button, *control);
    return !due.empty();
}

// Zero when no step is due. An arrow held from time 0 steps at 0, 0.4, 0.5 and so on, as long as
// the focus is shown. With several arrows down, the first in the table that is due wins.
Vec2 KeyRouter::NextStep() {
    for (const Arrow& arrow : kArrows) {
        const bool first = Input::Pressed(arrow.button);
        if (!first && !(focusShown && Input::Held(arrow.button) && Time::PreciseReal() >= repeatAt))
            continue;
        repeatAt = Time::PreciseReal() + (first ? kFirstRepeat : kRepeat);
        return {arrow.x, arrow.y};
    }
    return {};
}

void KeyRouter::Navigate(const Screen& screen) {
    const bool mouseMoved =
        std::exchange(lastMouse, Input::MousePosition()) != Input::MousePosition();
    // Must come before NextStep, so that an arrow still held stops repeating once the mouse takes
    // over.
    if (mouseMoved || Input::PointerPressed()) focusShown = false;
    const Vec2 step = NextStep();
    const bool submit = Input::Pressed(kSubmit);
    const bool wanted =
        focusShown || submit || step != Vec2() || Input::LastDevice() == Device::Controller;
    // A captured cursor counts as having no controls, which hides the focus. The check below also
    // keeps an empty list from SettleFocus, which needs at least one entry.
    const Controls controls = wanted && !Input::IsCursorCaptured() ? Focusable(screen) : Controls();
    if (controls.empty()) {
        focusShown = false;
        return;
    }

    // The first key only shows where the focus is, unless the screen names what Enter should press.
    const Element& focused = SettleFocus(controls);
    const bool wasShown = std::exchange(focusShown, true);
    if (submit && (wasShown || IsFirstFocus(focused))) {
        PressWith(kSubmit, focused);
    } else if (wasShown && step != Vec2()) {
        MoveFocus(focused, step, controls);
    }
}

// Picks the control that had the focus most recently among those on offer. With a trail of A, B, C
// and C not on offer, B ranks 3 and A 2. A FirstFocus mark ranks 1 and the rest 0, and the
// earliest in the list wins a tie.
const Element& KeyRouter::SettleFocus(const Controls& controls) {
    // Drops what is gone or switched off, but keeps controls that are merely not on offer now, so
    // they can get the focus back.
    std::erase_if(trail,
                  [](const Ref<Object>& control) { return !control || !control->IsActive(); });
    const auto rank = [this](const Element* control) {
        const auto visit = std::ranges::find(trail, control->object);
        if (visit != trail.end()) return 2 + (visit - trail.begin());
        return std::ptrdiff_t{IsFirstFocus(*control) ? 1 : 0};
    };
    const Element& best = **std::ranges::max_element(controls, {}, rank);
    // Calling Focus in every frame would reveal the control again and again, and undo any
    // scrolling by hand.
    if (trail.empty() || trail.back() != best.object) Focus(best.object);
    return best;
}

void KeyRouter::MoveFocus(const Element& from, Vec2 direction, const Controls& controls) {
    const Ref<Control> control = from.object->Get<Control>();
    // A control that uses the sideways step itself, as a slider does, keeps the focus.
    if (control && direction.x != 0 && control->Nudge(RoundToInt(direction.x))) return;
    const auto cost = [&](const Element* to) {
        // What is scrolled out of sight is reached from inside its list, and before anything beyond
        // the list.
        const bool sameWindow = to->clip == from.clip;
        if (!sameWindow && !to->clip.Contains(to->placement.Center())) return kInfinity;
        constexpr float kLeavingCost = 200;
        // The rectangles are in pixels, so the cost of leaving is scaled from canvas units: at a
        // canvas scale of 2 it is 400.
        return TravelCost(from.placement.ScreenRect(), to->placement.ScreenRect(), direction) +
               (sameWindow ? 0 : kLeavingCost * Canvas::Scale());
    };
    const Element* nearest = *std::ranges::min_element(controls, {}, cost);
    // When nothing lies that way every cost is infinite and `nearest` is just the first control,
    // so the focus stays.
    if (cost(nearest) < kInfinity) Focus(nearest->object);
}

void KeyRouter::Focus(const Ref<Object>& control) {
    // Erasing first keeps each object in the trail once. The argument must not refer to an entry
    // of the trail, since erasing shifts them.
    std::erase(trail, control);
    trail.push_back(control);
    if (const Ref<ScrollView> view = control->GetInParents<ScrollView>()) view->Reveal(*control);
}

} // namespace cubeburst
