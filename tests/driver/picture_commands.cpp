/*
 * Saves a capture of the screen as a PNG at the path given.
 */
#include <fstream>

#include "driver/driver.h"
#include "engine/render/renderer.h"

namespace cubeburst {
namespace {

Value Shot(Driver&, Words& words) {
    const std::string path = words.Word();
    const std::vector<std::uint8_t> png = EncodePng(Renderer::Current().CaptureScreen());
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), std::ssize(png));
    // Flushing before the check brings out failed writes as well as a file that never opened.
    if (!file.flush()) throw std::runtime_error("cannot write " + path);
    return {};
}

const Driver::Command shot("shot", Shot);

} // namespace
} // namespace cubeburst
