#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace cubeburst {

/// Pixels in main memory, row by row from the top.
class Picture {
public:
    Picture() = default;
    explicit Picture(IVec2 size, Color32 fill = {0, 0, 0, 0})
        : size(size), pixels(static_cast<std::size_t>(size.x) * size.y, fill) {}
    Picture(const Picture&) = default;
    /// glm's vectors do not promise to move without throwing, and without this promise a growing
    /// list of pictures, such as an atlas page's blocks, would copy all their pixels.
    Picture(Picture&&) noexcept = default;
    Picture& operator=(const Picture&) = default;
    Picture& operator=(Picture&&) noexcept = default;

    IVec2 Size() const { return size; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < size.x && y < size.y; }
    Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * size.x + x]; }
    Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * size.x + x]; }
    Color32* Data() { return pixels.data(); }
    const Color32* Data() const { return pixels.data(); }

private:
    IVec2 size;
    std::vector<Color32> pixels;
};

/// The bytes of a PNG file. It has an alpha channel only when some pixel needs one.
std::vector<std::uint8_t> EncodePng(const Picture& picture);

} // namespace cubeburst
