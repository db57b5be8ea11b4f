/*
 * Turns drawing calls, given in pixels from the top left, into items of the UI system's overlay
 * list. Each call flips its rectangle to the bottom-left axes of Placement, carries it through the
 * turns gathered so far and appends one item with the current depth and tint. Nothing is painted
 * here, and items already added keep their place when a later call turns the axes. Buttons also
 * ask the overlay list at once whether they were clicked.
 */
#include "engine/ui/overlay.h"

#include "engine/scene/engine.h"
#include "engine/ui/system/ui_system.h"

namespace cubeburst {
namespace {

Vec2 FromTopLeft(Vec2 point) {
    return {point.x, static_cast<float>(ScreenSize().y) - point.y};
}

// The reference holds until the next Add, which may move the items in memory.
OverlayItem& AddItem(int depth, const Placement& placement, Color color) {
    OverlayItem& item = UiSystem::Current().GetOverlay().Add();
    item.depth = depth;
    item.element.placement = placement;
    item.element.tint = color;
    return item;
}

void Write(OverlayItem& item, std::string_view text, const OverlayStyle& style) {
    item.lettering = {std::string(text), style.letters, style.align, style.wrap};
    item.lettering.style.size = style.fontSize;
    item.textColor = style.color;
}

} // namespace

RECORD(OverlayStyle) {
    FIELDS(letters, fontSize, color, align, wrap);
}

void Overlay::Rotate(float degrees, Vec2 pivot) {
    // Turned goes anticlockwise, hence the minus. The pivot is a point of the unturned screen,
    // whatever turns came before.
    screen = screen.Turned(-degrees, FromTopLeft(pivot));
}

Placement Overlay::Place(const Rect& area) const {
    Placement placed = screen;
    // The origin is the bottom left corner: on a screen 1080 high, {20, 20, 200, 60} starts at
    // (20, 1000) before any turn.
    placed.origin = screen.ToScreen(FromTopLeft({area.x, area.y + area.height}));
    placed.size = area.Size();
    return placed;
}

void Overlay::Label(const Rect& area, std::string_view text, const OverlayStyle& style) const {
    Write(AddItem(depth, Place(area), color), text, style);
}

void Overlay::Box(const Rect& area, Color fill) const {
    AddItem(depth, Place(area), color).fill = fill;
}

void Overlay::Draw(const Rect& area, const Asset<Texture>& texture) const {
    if (texture) AddItem(depth, Place(area), color).Show(texture, Color::white);
}

bool Overlay::Button(const Rect& area, std::string_view text, const OverlayStyle& style) const {
    OverlayItem& item = AddItem(depth, Place(area), color);
    item.Show(Theme::Current().overlayButton, Theme::Current().overlayButtonColor);
    Write(item, text, style);
    // These must follow Write, which replaces the whole lettering with the style's.
    item.lettering.align = Align::Center;
    item.lettering.shrinkToFit = true;
    return UiSystem::Current().GetOverlay().MakeButton(item);
}

bool Overlay::Button(const Rect& area, const Asset<Texture>& picture) const {
    if (!picture) return Button(area, std::string_view());
    OverlayItem& item = AddItem(depth, Place(area), color);
    item.Show(picture, Color::white);
    item.keepAspect = true;
    return UiSystem::Current().GetOverlay().MakeButton(item);
}

} // namespace cubeburst
