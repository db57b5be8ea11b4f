/*
 * Collects the overlay's items anew at each Record, matches touches to their buttons and paints
 * them. A touch is tested against the items recorded last, and a click it leaves behind waits for
 * the next Record, where MakeButton hands it to the button with the same rectangle. Buttons have
 * no identity beyond that rectangle, so one that moves between press and answer loses its click.
 */
#include "engine/ui/system/overlay_layer.h"

#include <ranges>

#include "engine/audio/audio.h"
#include "engine/scene/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/drawing/painter.h"

namespace cubeburst {
namespace {

constexpr float kTravel = 3;
constexpr float kPixelSize = 3;

} // namespace

void OverlayLayer::Record() {
    items.clear();
    Engine::Current().RunOverlayHooks();
    // The deepest come first and are painted first. Equal depths keep the order of their calls, so
    // the later one lies on top.
    std::ranges::stable_sort(items, std::greater(), &OverlayItem::depth);
    // A click that no button claimed during the hooks is dropped, so it cannot reach one that
    // appears there later.
    clicked.reset();
}

OverlayItem& OverlayLayer::Add() {
    OverlayItem& item = items.emplace_back();
    item.element.clip = Canvas::WholeScreen().ScreenRect();
    return item;
}

bool OverlayLayer::MakeButton(OverlayItem& item) {
    const Rect area = item.element.placement.ScreenRect();
    item.element.listens = true;
    if (finger && pressed == area) item.element.sink = kTravel;
    if (clicked != area) return false;
    // Answers once, even if two buttons share the rectangle.
    clicked.reset();
    return true;
}

bool OverlayLayer::Takes(const Touch& touch) {
    if (touch.phase == Touch::Phase::Began && !finger) {
        // Backwards through the painting order, so the topmost button gets the touch.
        for (const OverlayItem& item : items | std::views::reverse) {
            if (!item.element.listens || !item.element.placement.Contains(touch.start)) continue;
            finger = touch.finger;
            pressed = item.element.placement.ScreenRect();
            Audio::PlayOneShot(Theme::Current().clickSound);
            break;
        }
    }
    // One finger at a time: touches of others, and those that began beside every button, are left
    // to the caller.
    if (finger != touch.finger) return false;
    if (touch.phase == Touch::Phase::Ended && pressed.Contains(touch.position)) clicked = pressed;
    // Comes after the click test, and lets go of the finger whether or not it ended on the button.
    if (touch.IsOver()) finger.reset();
    return true;
}

void OverlayLayer::Paint(Painter& painter) const {
    for (const OverlayItem& item : items) {
        painter.Begin(item.element);
        if (item.picture && item.picture->border != Vec4()) {
            painter.Sliced(painter.Area(), item.picture.Shared(), kPixelSize, item.fill);
        } else {
            // The picture's size is read only for keepAspect, which must therefore not be set on
            // an item without a picture.
            painter.Quad(item.keepAspect ? FitInside(painter.Area(), item.picture->picture.Size())
                                         : painter.Area(),
                         item.picture.Shared(), item.fill);
        }
        std::shared_ptr<TextBlock> block;
        // Painted last, so the text lies over its own item's background.
        PaintText(painter, item.lettering, item.textColor, block);
    }
}

} // namespace cubeburst
