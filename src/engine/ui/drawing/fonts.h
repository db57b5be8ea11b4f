#pragma once

#include "engine/ui/theme.h"

namespace cubeburst {

/// One character, on a picture of its own with a clear pixel all round.
struct Glyph {
    std::shared_ptr<const Texture> sprite;
    Rect uv;   // the character without its clear edge
    Rect area; // pixels from the pen
};

/// Renders letters at exactly the size at which they are shown. A character that a typeface lacks
/// comes from the pixel font. Throws when a font is not installed.
class Fonts {
public:
    Fonts();
    ~Fonts();

    /// In whole pixels.
    float Advance(Typeface typeface, int size, char32_t code);
    /// With an `outline` the glyph is that many pixels fatter all round.
    Glyph Render(Typeface typeface, int size, char32_t code, float outline);

private:
    struct Library;
    using Key = std::tuple<Typeface, int, char32_t, float>;

    std::unique_ptr<Library> library;
    std::map<Key, Glyph> glyphs;
};

} // namespace cubeburst
