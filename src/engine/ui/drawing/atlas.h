#pragma once

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"

namespace cubeburst {

/// Pages that the UI's sprites share, so that a frame of it needs few changes of texture. A sprite
/// is copied on first use, with its edge pixels repeated all round so that filtering and rounding
/// never reach a neighbour, and again when its revision moves. Pixel and smooth sprites lie on
/// pages of their own kind. The atlas keeps no sprite alive.
class Atlas {
public:
    /// Where a sprite's copy lies.
    struct Place {
        std::shared_ptr<const Texture> page;
        Vec2 corner; // the sprite's top left, as a share of the page
        Vec2 size;

        /// From a point of the sprite to the same point of the page, both from the top left.
        Vec2 Map(Vec2 uv) const { return corner + uv * size; }
    };

    Atlas() = default;
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    /// The copy on a page of that kind. Empty for a sprite that is drawn as it is: one that
    /// repeats, or is too large to share a page.
    std::optional<Place> Find(const std::shared_ptr<const Texture>& sprite, bool smooth);
    /// A point of plain white, on `near` when that is one of the pages.
    Place White(const Texture* near);
    bool Owns(const Texture* texture) const;
    /// The pages of both kinds, pixel ones first.
    std::vector<std::shared_ptr<const Texture>> Pages() const;

private:
    /// Shelves of copies, filled from the left, one below the other.
    struct Page {
        struct Shelf {
            int top = 0;
            int height = 0;
            int end = 0; // the first free column
        };

        explicit Page(bool smooth);

        std::optional<IVec2> Reserve(IVec2 size);

        std::shared_ptr<Texture> texture;
        std::vector<Shelf> shelves;
        Vec2 white; // the middle of a white patch, in pixels
    };
    struct Slot {
        std::uint32_t generation = 0; // of its kind's pages
        std::size_t page = 0;
        IVec2 corner; // where its margin starts
    };
    struct Entry {
        std::weak_ptr<const Texture> source;
        std::uint32_t revision = 0;
        IVec2 size;
        std::array<std::optional<Slot>, 2> slots; // on pixel and on smooth pages
    };
    struct Kind {
        std::vector<Page> pages;
        std::uint32_t generation = 0; // raised whenever the pages start afresh
    };

    void Refresh(Entry& entry, const Texture& sprite);
    Slot Reserve(IVec2 size, bool smooth);
    void Copy(const Picture& picture, const Slot& slot, bool smooth);
    bool Holds(const std::optional<Slot>& slot, bool smooth) const {
        return slot && slot->generation == kinds[smooth].generation;
    }

    std::array<Kind, 2> kinds; // pixel, then smooth
    std::unordered_map<const Texture*, Entry> entries;
};

} // namespace cubeburst
