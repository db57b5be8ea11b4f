#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/content/value.h"
#include "engine/render/picture.h"

namespace cubeburst {

/// A picture that can be drawn. The pixels stay readable, unless they lie only in blocks; the
/// renderer keeps its own copy up to date.
struct Texture {
    /// Pixels that one revision changed: a block from its top left corner.
    struct Change {
        std::uint32_t revision = 0;
        IVec2 corner;
        Picture pixels;
    };
    /// For a texture that is mostly blank, and whose pixels lie only in its changes: the size of
    /// the whole, and the colour of every pixel that no change covers.
    struct Blocks {
        IVec2 size;
        Color32 blank;
    };

    static Texture Load(const Value& document);
    /// The same for a document written in place of a name, which a PaintingBatch may paint later.
    static std::shared_ptr<const Texture> LoadInPlace(const Value& document);

    /// All the pixels, which a texture made of blocks lays out from them.
    Picture Whole() const;
    /// Changes a block, under the next revision. A texture made of blocks keeps the latest change
    /// of each place and no other, and one with a picture the latest few.
    void Paint(IVec2 corner, Picture pixels);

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
    /// Set for a texture made of blocks, whose picture then stays empty.
    std::optional<Blocks> blocks;
};

/// While one is open on a thread, the textures written in place that the thread loads are painted
/// when it finishes, on every core at once, rather than one after another as they are read. Until
/// then they are blank, so nothing may look at their pixels: it suits many icons read together.
class PaintingBatch {
public:
    PaintingBatch();
    /// Paints what is left, with no word of its mistakes.
    ~PaintingBatch();
    PaintingBatch(const PaintingBatch&) = delete;
    PaintingBatch& operator=(const PaintingBatch&) = delete;

    /// Paints them all and closes the batch. Throws the first of their mistakes in the order they
    /// were read.
    void Finish();

private:
    friend Texture;
    struct Job {
        std::shared_ptr<Texture> texture;
        Value document;
    };

    std::vector<Job> jobs;
    PaintingBatch* outer;
};

} // namespace cubeburst
