#pragma once

#include <cstdint>

#include "engine/content/value.h"
#include "engine/render/picture.h"

namespace cubeburst {

/// A picture that can be drawn. The pixels stay readable; the renderer keeps its own copy up to
/// date.
struct Texture {
    static Texture Load(const Value& document);

    Picture picture;
    /// Blends between pixels instead of keeping them square.
    bool smooth = false;
    bool repeat = false;
    /// The pixels at the left, top, right and bottom that a sliced image does not stretch.
    Vec4 border;
    /// Raise it after changing the pixels of a texture that has been drawn.
    std::uint32_t revision = 0;
};

} // namespace cubeburst
