/*
 * Lists the texts and controls that a player could make out, from a freshly gathered Screen and
 * then from the overlay, whose items come last because they are drawn on top. A text on a canvas
 * counts when it is not too faint, part of it lies within its clip and no solid image in front
 * covers that part. Overlay items are not tested for cover.
 */
#include "engine/ui/system/survey.h"

#include "engine/ui/drawing/markup.h"
#include "engine/ui/image.h"
#include "engine/ui/system/screen.h"
#include "engine/ui/system/ui_system.h"
#include "engine/ui/text.h"

namespace cubeburst {
namespace {

// Works at both ends: letters with an alpha of 0.02 or less count as unseen, and an image above
// 0.98 as solid.
constexpr float kFaintest = 0.02f;

bool HidesWhatIsBehind(const Element& element) {
    const Ref<Image> image = element.object->Get<Image>();
    return element.blocks && element.shown && image &&
           image->color.a * element.tint.a > 1 - kFaintest;
}

bool IsInSight(const Screen& screen, const Element& element) {
    const Rect area = element.placement.ScreenRect();
    // Only the part inside the clip has to be covered. Of a text from 0 to 100 with a clip from 50
    // to 200, that is 50 to 100.
    const Rect seen = Intersection(element.clip, area);
    if (!element.shown || seen.width <= 0 || seen.height <= 0) return false;
    // One element must cover the whole part by itself; two that each hide half of it leave the
    // text in sight.
    return std::none_of(&element + 1, screen.Elements().data() + screen.Elements().size(),
                        [&](const Element& above) {
                            const Rect cover =
                                Intersection(above.clip, above.placement.ScreenRect());
                            // The far corner is tested one pixel further in. A part from 10 to 50
                            // is checked at 10 and 49, so a cover that ends exactly at 50 still
                            // hides it.
                            return HidesWhatIsBehind(above) && cover.Contains(seen.Min()) &&
                                   cover.Contains(seen.Max() - 1.f);
                        });
}

/// Those of the whole screen, or of one object and its descendants.
std::vector<std::string> TextsIn(const Screen& screen, const Object* within) {
    std::vector<std::string> texts;
    for (const Element& element : screen.Elements()) {
        if (within && !element.object->IsInside(*within)) continue;
        ForEachRunning<Text>(*element.object, [&](const Text& text) {
            if (!text.text.empty() && text.color.a * element.tint.a > kFaintest &&
                IsInSight(screen, element))
                texts.push_back(text.PlainText());
        });
    }
    return texts;
}

} // namespace

std::vector<std::string> VisibleTexts() {
    std::vector<std::string> texts = TextsIn(Screen(), nullptr);
    for (const OverlayItem& item : UiSystem::Current().GetOverlay().Items()) {
        if (!item.lettering.text.empty()) texts.push_back(WithoutTags(item.lettering.text));
    }
    return texts;
}

std::vector<VisibleControl> VisibleControls() {
    const Screen screen;
    std::vector<VisibleControl> controls;
    for (const Element* control : screen.Controls()) {
        // Controls() also returns what could be scrolled into view, but that cannot be pressed
        // right now.
        if (!control->clip.Contains(control->placement.Center())) continue;
        const std::vector<std::string> texts = TextsIn(screen, control->object.Get());
        // The rearmost visible text in the control serves as its label, and a control without one
        // gets an empty label.
        controls.push_back(
            {control->object, texts.empty() ? "" : texts.front(), control->placement.ScreenRect()});
    }
    for (const OverlayItem& item : UiSystem::Current().GetOverlay().Items()) {
        if (item.element.listens)
            controls.push_back(
                {nullptr, WithoutTags(item.lettering.text), item.element.placement.ScreenRect()});
    }
    return controls;
}

} // namespace cubeburst
