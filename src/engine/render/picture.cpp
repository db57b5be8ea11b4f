/*
 * Turns a picture into PNG bytes in memory: it picks three or four channels, packs the pixels to
 * match, and has stb write through a callback that appends to the result. An empty picture gives
 * an empty list.
 */
#include "engine/render/picture.h"

#include <span>

#include <stb/stb_image_write.h>

namespace cubeburst {

std::vector<std::uint8_t> EncodePng(const Picture& picture) {
    const IVec2 size = picture.Size();
    const std::span pixels(picture.Data(), static_cast<std::size_t>(size.x) * size.y);
    if (pixels.empty()) return {};
    const int channels =
        std::ranges::all_of(pixels, [](Color32 pixel) { return pixel.a == 255; }) ? 3 : 4;
    std::vector<std::uint8_t> samples;
    samples.reserve(pixels.size() * channels);
    // With three channels the alpha byte is left off and rows follow without padding, so an opaque
    // row of 10 pixels takes 30 bytes, the stride passed to stb.
    for (const Color32 pixel : pixels) {
        const std::uint8_t bytes[] = {pixel.r, pixel.g, pixel.b, pixel.a};
        samples.insert(samples.end(), bytes, bytes + channels);
    }

    std::vector<std::uint8_t> file;
    const auto append = [](void* context, void* data, int length) {
        auto& target = *static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        target.insert(target.end(), bytes, bytes + length);
    };
    stbi_write_png_to_func(append, &file, size.x, size.y, channels, samples.data(),
                           size.x * channels);
    return file;
}

} // namespace cubeburst
