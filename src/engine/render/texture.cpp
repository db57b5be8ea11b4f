/*
 * Turns documents into textures and records later changes to their pixels. Loading has two steps:
 * Blank checks the document and sets up the size and settings, then PaintLayers fills in the
 * pixels. Load runs both at once, while LoadInPlace leaves the second to the thread's open
 * PaintingBatch, if there is one, which paints its jobs in parallel when it finishes. Paint and
 * Whole serve both textures with a picture and those made of blocks.
 */
#include "engine/render/texture.h"

#include "engine/content/asset.h"
#include "engine/core/parallel.h"
#include "engine/render/art/texture_layers.h"

namespace cubeburst {
namespace {

constexpr int kLargestSide = 2048;
constexpr std::size_t kLoggedChanges = 64; // of a texture with a picture

ASSET(Texture, "textures/");

// The innermost batch open on this thread. Other threads have their own, so textures they load do
// not join this one.
thread_local PaintingBatch* openBatch = nullptr;

IVec2 SizeOf(const Value& document) {
    const Value* rows = document.Find("rows");
    const IVec2 size =
        rows ? DecodeOr(document, "size", Drawing(*rows).Size()) : Decode<IVec2>(document["size"]);
    // Clamping changes a size only when a side is out of range, so one comparison catches both 0
    // and 2049.
    if (size != glm::clamp(size, 1, kLargestSide))
        document.Fail("a texture's sides must be 1 to 2048 pixels");
    return size;
}

/// The layers in painting order, with the short forms spelt out.
Value::List LayersOf(const Value& document) {
    Value::List layers;
    for (const char* key : {"fill", "rows", "model"}) {
        if (const Value* argument = document.Find(key))
            layers.push_back(Value::MapOf({{key, *argument}}));
    }
    if (const Value* view = document.Find("view")) {
        if (!document.Find("model")) view->Fail("a view needs a model");
        // The model comes last among the short forms above, so the last layer is the model's. The
        // view has to be added before the document's own layers follow.
        layers.back().Set("view", *view);
    }
    for (const Value& layer : DecodeOr(document, "layers", Value::List())) layers.push_back(layer);
    return layers;
}

// Copies row by row without clipping, so the block must lie wholly inside the target.
void Lay(Picture& onto, IVec2 corner, const Picture& block) {
    const IVec2 size = block.Size();
    for (int y = 0; y < size.y; ++y) {
        std::copy_n(block.Data() + static_cast<std::size_t>(y) * size.x, size.x,
                    &onto.At(corner.x, corner.y + y));
    }
}

/// The texture with its size and settings, still blank.
Texture Blank(const Value& document) {
    document.AllowKeys({"size", "tile", "seed", "palette", "fill", "rows", "model", "view",
                        "layers", "smooth", "repeat", "border"});
    const IVec2 size = SizeOf(document);
    const IVec2 tile = DecodeOr(document, "tile", size);
    // The sides are tested first, since a remainder by zero is undefined. A width of 64 takes
    // tiles of 16 but not of 24, which leave 16 over.
    if (tile.x < 1 || tile.y < 1 || size % tile != IVec2(0))
        document.Fail("the tiles must fill the texture");

    Texture texture;
    texture.picture = Picture(size);
    texture.smooth = DecodeOr(document, "smooth", false);
    texture.repeat = DecodeOr(document, "repeat", false);
    texture.border = DecodeOr(document, "border", Vec4(0));
    return texture;
}

// Expects a texture that Blank made from the same document, as the tile size is not checked again
// here. Each layer covers all the tiles before the next one starts.
void PaintLayers(Texture& texture, const Value& document) {
    const IVec2 size = texture.picture.Size();
    const IVec2 tile = DecodeOr(document, "tile", size);
    const Palette palette(document);
    RandomStream random(DecodeOr(document, "seed", 1));
    for (const Value& layer : LayersOf(document)) {
        for (int y = 0; y < size.y; y += tile.y) {
            for (int x = 0; x < size.x; x += tile.x)
                PaintLayer({texture.picture, {x, y}, tile}, layer, palette, random);
        }
    }
}

} // namespace

Picture Texture::Whole() const {
    if (!blocks) return picture;
    Picture whole(blocks->size, blocks->blank);
    for (const Change& change : changes) Lay(whole, change.corner, change.pixels);
    return whole;
}

void Texture::Paint(IVec2 corner, Picture pixels) {
    if (blocks) {
        // Blocks never overlap but where one is painted again.
        std::erase_if(changes, [&](const Change& change) {
            return change.corner == corner && change.pixels.Size() == pixels.Size();
        });
    } else {
        Lay(picture, corner, pixels);
        // Makes room before the new entry, so the log never grows past 64. Blocks have no such
        // limit, because dropping one would lose its pixels.
        if (changes.size() == kLoggedChanges) changes.erase(changes.begin());
    }
    changes.push_back({++revision, corner, std::move(pixels)});
}

Texture Texture::Load(const Value& document) {
    Texture texture = Blank(document);
    PaintLayers(texture, document);
    return texture;
}

std::shared_ptr<const Texture> Texture::LoadInPlace(const Value& document) {
    if (!openBatch) return std::make_shared<const Texture>(Load(document));
    // Mistakes that Blank finds are thrown here at once, while those in the layers wait for
    // Finish.
    auto texture = std::make_shared<Texture>(Blank(document));
    openBatch->jobs.push_back({texture, document});
    return texture;
}

// Batches nest: each remembers the one it replaces and puts it back on finishing, so they must
// close in reverse order, on the thread that opened them.
PaintingBatch::PaintingBatch() : outer(std::exchange(openBatch, this)) {}

PaintingBatch::~PaintingBatch() {
    try {
        Finish();
    } catch (...) { // NOLINT(bugprone-empty-catch): the batch ends with a mistake already thrown
    }
}

void PaintingBatch::Finish() {
    // Closed before painting starts, so that nothing loaded from here on joins this batch.
    openBatch = outer;
    const std::vector<Job> painted = std::move(jobs);
    jobs.clear();
    // One slot for each job lets the threads store mistakes without a lock, and keeps them in
    // reading order whichever job ends first.
    std::vector<std::exception_ptr> mistakes(painted.size());
    // Two at a time, as a weapon's greyed icon follows its coloured one and reuses its portrait.
    OnAllCores((painted.size() + 1) / 2, [&](std::size_t pair) {
        // Five jobs make three pairs, and the bound stops the last after job 4.
        for (std::size_t i = 2 * pair; i < std::min(2 * pair + 2, painted.size()); ++i) {
            try {
                PaintLayers(*painted[i].texture, painted[i].document);
            } catch (...) {
                mistakes[i] = std::current_exception();
            }
        }
    });
    for (const std::exception_ptr& mistake : mistakes) {
        if (mistake) std::rethrow_exception(mistake);
    }
}

} // namespace cubeburst
