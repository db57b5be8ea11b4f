#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/value.h"
#include "engine/render/picture.h"

namespace cubeburst {

/// A picture that can be drawn. The pixels stay readable; the renderer keeps its own copy up to
/// date.
struct Texture {
    /// Pixels that one revision changed: a block from its top left corner.
    struct Change {
        std::uint32_t revision = 0;
        IVec2 corner;
        IVec2 size;
    };

    static Texture Load(const Value& document);

    Picture picture;
    /// Blends between pixels instead of keeping them square.
    bool smooth = false;
    bool repeat = false;
    /// The pixels at the left, top, right and bottom that a sliced image does not stretch.
    Vec4 border;
    /// Raise it after changing the pixels of a texture that has been drawn.
    std::uint32_t revision = 0;
    /// For a texture that changes a little at a time: what the latest revisions changed, oldest
    /// first. A copy that is further behind than these loads the whole picture again.
    std::vector<Change> changes;
};

} // namespace cubeburst
