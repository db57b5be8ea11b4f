#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/content/codec.h"

namespace cubeburst {

/// Held around whatever painting reads from the content, which is not to be read on two threads
/// at once. A PaintingBatch paints on several while the thread that opened it waits.
std::unique_lock<std::recursive_mutex> LockContentForPainting();

/// Rows of characters, each of which names a colour. Blanks separate the rows and a dot is empty.
class Drawing {
public:
    static constexpr char kEmpty = '.';

    explicit Drawing(const Value& text);

    IVec2 Size() const { return size; }
    /// From the top left; empty outside the drawing.
    char At(int x, int y) const;

private:
    std::vector<std::string> rows;
    IVec2 size;
};

/// The colours that a document can name: those of its own `palette`, then those of the game's.
class Palette {
public:
    explicit Palette(const Value& document);

    /// Reads "#rrggbb", a name, or either of them times a brightness: "wood*0.8".
    Color Read(const Value& value) const { return Resolve(value.AsText(), value, 0); }
    /// The colour of one character of a drawing.
    Color Of(char key, const Value& usedAt) const { return Resolve({&key, 1}, usedAt, 0); }

private:
    using Colors = std::map<std::string, Color, std::less<>>;

    Color Resolve(std::string_view text, const Value& usedAt, int depth) const;

    Value own;
    mutable std::shared_ptr<const Colors> shared; // the game's, read at the first need
};

} // namespace cubeburst
