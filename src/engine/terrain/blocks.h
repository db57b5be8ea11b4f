#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/scene/layers.h"

namespace cubeburst {

using BlockId = std::uint8_t;
inline constexpr BlockId kAir = 0;

/// The light of a glowing block. Not nested in Block: clang holds that a nested class with member
/// initialisers cannot be default-constructed until the outer class is complete.
struct BlockLamp {
    DECLARE_RECORD(BlockLamp);

    Color color;
    float range = 8; // metres
};

/// A kind of block. One with a `model` is a prop: it stands in a cell instead of filling it.
struct Block {
    DECLARE_RECORD(Block);
    using Lamp = BlockLamp;

    bool IsLiquid() const { return material && material->shading == Shading::Water; }
    /// Whether it hides the faces behind it and casts a shadow.
    bool IsOpaque() const { return material && material->blend == Blend::Opaque; }

    std::string name;
    /// A block without one is an invisible wall.
    Asset<Material> material;
    Asset<Material> top; // when it differs from the sides
    /// Lets blocks of many colours share a material, and so a draw call.
    Color color;
    Tag tag = Tag::Stone;
    bool glows = false;
    std::optional<Lamp> lamp;
    Asset<Mesh> model;
    /// The size of a prop's solid box; zero lets everything through.
    Vec3 collider;
};

/// Every kind of block: the document "blocks".
class BlockTable {
public:
    static BlockTable Load(const Value& document);

    const Block& operator[](BlockId id) const { return blocks[id]; }
    std::size_t Count() const { return blocks.size(); }
    std::optional<BlockId> Find(std::string_view name) const;
    /// Fails at `name` when there is no such block.
    BlockId Require(const Value& name) const;

private:
    std::vector<Block> blocks;
};

} // namespace cubeburst
