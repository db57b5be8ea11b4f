#pragma once

#include "engine/render/draw_list.h"
#include "engine/scene/system.h"
#include "engine/ui/drawing/atlas.h"
#include "engine/ui/system/key_router.h"
#include "engine/ui/system/overlay_layer.h"
#include "engine/ui/system/pointer_router.h"

namespace cubeburst {

/// Routes input to the canvases and the overlay, and hands their drawing to the renderer. It goes
/// after the input system and the renderer.
class UiSystem : public SingleSystem<UiSystem> {
public:
    UiSystem();
    ~UiSystem() override;

    void BeginFrame() override;
    void Present() override { overlay.Record(); }

    /// Everything as it looks now. The list lasts until the next call.
    const DrawList& BuildDrawing();
    const Theme& GetTheme();
    OverlayLayer& GetOverlay() { return overlay; }
    /// Empty while no focus mark shows.
    Ref<Object> Focused() const { return keys.Focused(); }

private:
    void PaintFocusMark(Painter& painter, Element element);

    Asset<Theme> theme;
    Fonts fonts;
    Atlas atlas;
    PointerRouter pointers;
    KeyRouter keys;
    OverlayLayer overlay;
    DrawList drawing;
};

} // namespace cubeburst
