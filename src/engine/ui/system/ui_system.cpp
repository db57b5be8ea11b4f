/*
 * Runs the input side of the user interface at the start of a frame and builds its draw list when
 * the renderer asks for it. Input and drawing each gather their own Screen, so the picture shows
 * what the hooks have changed. Canvases are painted first, then the focus mark, then the overlay
 * on top.
 */
#include "engine/ui/system/ui_system.h"

#include "engine/render/renderer.h"
#include "engine/ui/drawing/painter.h"
#include "engine/ui/system/screen.h"

namespace cubeburst {

UiSystem::UiSystem() {
    // The callback holds `this`, which is why the destructor has to take it back.
    if (Renderer::Exists())
        Renderer::Current().SetScreenDrawing(
            [this]() -> const DrawList& { return BuildDrawing(); });
}

UiSystem::~UiSystem() {
    if (Renderer::Exists()) Renderer::Current().SetScreenDrawing(nullptr);
}

const Theme& UiSystem::GetTheme() {
    if (!theme) theme = Asset<Theme>::Load("theme");
    return *theme;
}

void UiSystem::BeginFrame() {
    pointers.Update(Screen(), overlay);
    keys.Update();
}

const DrawList& UiSystem::BuildDrawing() {
    // The list is reused between calls, so the last picture must go first.
    drawing.vertices.clear();
    drawing.batches.clear();
    Painter painter(drawing, fonts, atlas);
    const Screen screen;
    for (const Element& element : screen.Elements()) {
        if (!element.shown || element.tint.a <= 0) continue;
        painter.Begin(element);
        ForEachRunning<Graphic>(*element.object, [&](const Graphic& graphic) {
            Guarded(&graphic, [&] { graphic.Paint(painter); });
        });
    }
    if (const Element* focused = screen.Find(Focused())) PaintFocusMark(painter, *focused);
    Guarded(nullptr, [&] { overlay.Paint(painter); });
    return drawing;
}

void UiSystem::PaintFocusMark(Painter& painter, Element element) {
    constexpr float kMargin = 5;
    constexpr float kPixelSize = 3;
    constexpr float kPulseRate = 6;
    // The brightness swings between 0.88 and 1.12. `element` is a copy, so its tint can be
    // replaced freely.
    element.tint = Color::white.Shaded(1 + 0.12f * std::sin(Time::Real() * kPulseRate));
    painter.Begin(element);
    // The margin is added on both sides: around 100 by 40 units the mark is 110 by 50, starting at
    // -5, -5.
    const Vec2 size = element.placement.size + 2 * kMargin;
    painter.Sliced({-kMargin, -kMargin, size.x, size.y}, GetTheme().focusMark.Shared(), kPixelSize,
                   GetTheme().focusColor);
}

} // namespace cubeburst
