#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"
#include "engine/render/texture.h"

namespace cubeburst {

enum class Typeface { Regular, Bold, Pixel };

/// How letters look, apart from their colour. Content names one of the theme's styles, or lists the
/// fields that it wants changed.
struct TextStyle {
    DECLARE_RECORD(TextStyle);

    Typeface typeface = Typeface::Bold;
    int size = 24;
    float outline = 0;                       // thickness
    float shadow = 2;                        // how far it drops
    Color edgeColor{0.05f, 0.06f, 0.12f, 1}; // of both

    bool operator==(const TextStyle&) const = default;
};

DECLARE_CODEC(TextStyle);

/// `content/theme.yaml`: what all screens share.
struct Theme {
    DECLARE_RECORD(Theme);

    static const Theme& Current();
    /// A colour of the palette. Throws when there is none of that name.
    static Color Named(const std::string& name);

    std::map<std::string, Color> palette;
    std::map<std::string, TextStyle> textStyles;
    Asset<Sound> clickSound;
    Asset<Texture> focusMark;
    Color focusColor;
    // The buttons of the immediate-mode overlay
    Asset<Texture> overlayButton;
    Color overlayButtonColor;
};

} // namespace cubeburst
