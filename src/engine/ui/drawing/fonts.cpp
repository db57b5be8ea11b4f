/*
 * Measures and draws single characters with FreeType. Advance and Render both pick a face through
 * Library, which opens each font file on first use and keeps it open. Render also keeps its
 * finished glyphs, keyed by everything that affects their pixels.
 */
#include "engine/ui/drawing/fonts.h"

#include <filesystem>

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftstroke.h>

namespace cubeburst {
namespace {

constexpr std::size_t kMostGlyphs = 4096; // kept at once; the texts that use others keep those
constexpr float kSubpixels = 64;
/// In the order of Typeface.
constexpr std::array kFiles{"Play-Regular.ttf", "Play-Bold.ttf", "DotGothic16-Regular.ttf"};
constexpr std::array kFolders{"/usr/share/fonts", "/usr/local/share/fonts"};

std::string FindFont(std::string_view file) {
    namespace fs = std::filesystem;
    for (const char* folder : kFolders) {
        std::error_code ignored;
        // With the error code, a folder that does not exist gives an empty loop instead of an
        // exception, and the search goes on to the next.
        for (const auto& entry : fs::recursive_directory_iterator(
                 folder, fs::directory_options::skip_permission_denied, ignored)) {
            if (entry.path().filename() == file) return entry.path();
        }
    }
    throw std::runtime_error(fmt::format("the font {} is not installed", file));
}

void Check(FT_Error error) {
    if (error) throw std::runtime_error(fmt::format("FreeType failed with error {}", error));
}

} // namespace

struct Fonts::Library {
    using Shape = std::unique_ptr<FT_GlyphRec, decltype(&FT_Done_Glyph)>;

    Library() {
        Check(FT_Init_FreeType(&freeType));
        Check(FT_Stroker_New(freeType, &stroker));
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library() {
        // The stroker belongs to the library, so it goes first. Closing the library also closes
        // the faces.
        FT_Stroker_Done(stroker);
        FT_Done_FreeType(freeType);
    }

    FT_Face Open(Typeface typeface) {
        const auto index = static_cast<std::size_t>(typeface);
        if (!faces[index])
            Check(FT_New_Face(freeType, FindFont(kFiles[index]).c_str(), 0, &faces[index]));
        return faces[index];
    }

    // FreeType gives index 0 for a character the face lacks; the pixel font then stands in for it.
    FT_Face FaceWith(Typeface typeface, char32_t code) {
        return Open(FT_Get_Char_Index(Open(typeface), code) ? typeface : Typeface::Pixel);
    }

    Shape Rasterize(FT_Face face, int size, char32_t code, float outline) const {
        // Sizes share one face, so the size has to be set again before every load.
        Check(FT_Set_Pixel_Sizes(face, 0, size));
        // The stroker needs outlines, hence no embedded bitmaps.
        Check(FT_Load_Char(face, code, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP));
        FT_Glyph glyph = nullptr;
        Check(FT_Get_Glyph(face->glyph, &glyph));
        if (outline > 0) {
            // The radius is in 64ths of a pixel: an outline of 1.5 becomes 96.
            FT_Stroker_Set(stroker, RoundToInt(outline * kSubpixels), FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
        }
        const FT_Error error = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true);
        // Takes ownership before the error is checked, so that the glyph is freed when Check
        // throws.
        Shape shape(glyph, FT_Done_Glyph);
        Check(error);
        return shape;
    }

    FT_Library freeType = nullptr;
    FT_Stroker stroker = nullptr;
    std::array<FT_Face, kFiles.size()> faces{};
};

Fonts::Fonts() : library(std::make_unique<Library>()) {}

Fonts::~Fonts() = default;

float Fonts::Advance(Typeface typeface, int size, char32_t code) {
    FT_Face face = library->FaceWith(typeface, code);
    FT_Fixed advance = 0;
    // Unscaled, the advance comes in font units and does not depend on the size last set on the
    // face. With 1000 units to the em, 600 at size 32 gives 19.2, rounded to 19.
    Check(FT_Get_Advance(face, FT_Get_Char_Index(face, code), FT_LOAD_NO_SCALE, &advance));
    return std::round(static_cast<float>(advance * size) / face->units_per_EM);
}

Glyph Fonts::Render(Typeface typeface, int size, char32_t code, float outline) {
    const Key key{typeface, size, code, outline};
    if (const auto known = glyphs.find(key); known != glyphs.end()) return known->second;

    const Library::Shape shape =
        library->Rasterize(library->FaceWith(typeface, code), size, code, outline);
    const auto& rendered = *reinterpret_cast<FT_BitmapGlyph>(shape.get());
    const FT_Bitmap& bitmap = rendered.bitmap;
    // A space has no pixels: its extent is 0, the loops below do nothing and the sprite is just
    // its clear edge.
    const IVec2 extent(bitmap.width, bitmap.rows);
    auto sprite = std::make_shared<Texture>();
    // The clear edge is what filtering blends the outermost pixels with.
    sprite->picture = Picture(extent + 2, {255, 255, 255, 0});
    sprite->smooth = true;
    for (int y = 0; y < extent.y; ++y) {
        for (int x = 0; x < extent.x; ++x)
            sprite->picture.At(1 + x, 1 + y).a = bitmap.buffer[y * bitmap.pitch + x];
    }

    if (glyphs.size() >= kMostGlyphs) glyphs.clear();
    // Leaves out the clear edge: a 10 x 14 glyph in its 12 x 16 picture starts at 1/12, 1/16 and
    // spans 10/12, 14/16.
    const Vec4 uv = Vec4(1, 1, extent) / Vec4(extent + 2, extent + 2);
    // FreeType measures top upwards from the baseline, so taking off the height gives the lower
    // edge: a top of 12 and a height of 14 put it at -2.
    const Vec4 area(rendered.left, rendered.top - extent.y, extent);
    return glyphs[key] = {
               std::move(sprite), {uv.x, uv.y, uv.z, uv.w}, {area.x, area.y, area.z, area.w}};
}

} // namespace cubeburst
