#include "engine/ui/drawing/atlas.h"

namespace cubeburst {
namespace {

constexpr int kPageSize = 1024;
constexpr int kLargestSide = 256;     // of a sprite that shares a page
constexpr int kMargin = 2;            // pixels repeated round each copy
constexpr std::size_t kMostPages = 4; // of each kind

} // namespace

Atlas::Page::Page(bool smooth) : texture(std::make_shared<Texture>()) {
    // Made of its copies alone: the renderer holds the whole page, and main memory what is on it.
    texture->blocks = Texture::Blocks{IVec2(kPageSize), {255, 255, 255, 0}};
    texture->smooth = smooth;
    // Two pixels wide, so that its middle falls between white ones whatever the filter.
    const IVec2 patch(2 + 2 * kMargin);
    const IVec2 corner = *Reserve(patch);
    texture->Paint(corner, Picture(patch, Color::white.Bytes()));
    white = Vec2(corner + patch / 2);
}

std::optional<IVec2> Atlas::Page::Reserve(IVec2 size) {
    Shelf* chosen = nullptr;
    for (Shelf& shelf : shelves) {
        if (shelf.height >= size.y && shelf.end + size.x <= kPageSize &&
            (!chosen || shelf.height < chosen->height))
            chosen = &shelf;
    }
    // A shelf far taller than the copy would waste what lies above it, while there is room below.
    const int bottom = shelves.empty() ? 0 : shelves.back().top + shelves.back().height;
    if ((!chosen || chosen->height > 2 * size.y) && bottom + size.y <= kPageSize &&
        size.x <= kPageSize)
        chosen = &shelves.emplace_back(Shelf{bottom, size.y, 0});
    if (!chosen) return std::nullopt;
    return IVec2(std::exchange(chosen->end, chosen->end + size.x), chosen->top);
}

std::optional<Atlas::Place> Atlas::Find(const std::shared_ptr<const Texture>& sprite, bool smooth) {
    const IVec2 size = sprite->picture.Size();
    if (sprite->repeat || size != glm::clamp(size, 1, kLargestSide)) return std::nullopt;
    Entry& entry = entries[sprite.get()];
    // A sprite that was freed leaves its entry behind, and one that is made where it was is new.
    if (entry.source.expired()) entry = {sprite, sprite->revision, size, {}};
    if (entry.revision != sprite->revision) Refresh(entry, *sprite);
    std::optional<Slot>& slot = entry.slots[smooth];
    if (!Holds(slot, smooth)) {
        slot = Reserve(size, smooth);
        Copy(sprite->picture, *slot, smooth);
    }
    const Page& page = kinds[smooth].pages[slot->page];
    return Place{page.texture, Vec2(slot->corner + kMargin) / static_cast<float>(kPageSize),
                 Vec2(size) / static_cast<float>(kPageSize)};
}

void Atlas::Refresh(Entry& entry, const Texture& sprite) {
    entry.revision = sprite.revision;
    if (std::exchange(entry.size, sprite.picture.Size()) != sprite.picture.Size()) {
        entry.slots = {};
        return;
    }
    for (const bool smooth : {false, true}) {
        if (Holds(entry.slots[smooth], smooth)) Copy(sprite.picture, *entry.slots[smooth], smooth);
    }
}

Atlas::Slot Atlas::Reserve(IVec2 size, bool smooth) {
    Kind& kind = kinds[smooth];
    const IVec2 padded = size + 2 * kMargin;
    for (std::size_t index = 0; index < kind.pages.size(); ++index) {
        if (const std::optional<IVec2> corner = kind.pages[index].Reserve(padded))
            return {kind.generation, index, *corner};
    }
    // Full pages are mostly of sprites that are gone by now. What is still drawn is copied again,
    // and the frames that were built already keep the old pages for as long as they need them.
    if (kind.pages.size() == kMostPages) {
        kind.pages.clear();
        ++kind.generation;
    }
    std::erase_if(entries, [](const auto& entry) { return entry.second.source.expired(); });
    kind.pages.emplace_back(smooth);
    return {kind.generation, kind.pages.size() - 1, *kind.pages.back().Reserve(padded)};
}

void Atlas::Copy(const Picture& picture, const Slot& slot, bool smooth) {
    const IVec2 size = picture.Size();
    Picture copy(size + 2 * kMargin);
    for (int y = 0; y < copy.Size().y; ++y) {
        for (int x = 0; x < copy.Size().x; ++x) {
            const IVec2 from = glm::clamp(IVec2(x, y) - kMargin, IVec2(0), size - 1);
            copy.At(x, y) = picture.At(from.x, from.y);
        }
    }
    kinds[smooth].pages[slot.page].texture->Paint(slot.corner, std::move(copy));
}

Atlas::Place Atlas::White(const Texture* near) {
    std::vector<Page>& pixel = kinds[0].pages;
    if (pixel.empty()) pixel.emplace_back(false);
    const Page* chosen = &pixel.back();
    for (const Kind& kind : kinds) {
        for (const Page& page : kind.pages) {
            if (page.texture.get() == near) chosen = &page;
        }
    }
    return {chosen->texture, chosen->white / static_cast<float>(kPageSize), Vec2(0)};
}

bool Atlas::Owns(const Texture* texture) const {
    return std::ranges::any_of(kinds, [&](const Kind& kind) {
        return std::ranges::any_of(kind.pages,
                                   [&](const Page& page) { return page.texture.get() == texture; });
    });
}

std::vector<std::shared_ptr<const Texture>> Atlas::Pages() const {
    std::vector<std::shared_ptr<const Texture>> pages;
    for (const Kind& kind : kinds) {
        for (const Page& page : kind.pages) pages.push_back(page.texture);
    }
    return pages;
}

} // namespace cubeburst
