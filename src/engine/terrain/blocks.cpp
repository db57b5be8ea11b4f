/*
 * Turns the "blocks" document into a list of block kinds and finds them by name. An id is a place
 * in that list, so adding or removing a member can shift the ids of others.
 */
#include "engine/terrain/blocks.h"

#include "engine/prelude.h"

namespace cubeburst {

ASSET(BlockTable, "blocks");

RECORD(Block) {
    FIELDS(material, top, color, tag, glows, lamp, model, collider);
}

RECORD(BlockLamp) {
    FIELDS(color, range);
}

BlockTable BlockTable::Load(const Value& document) {
    BlockTable table;
    table.blocks.push_back({.name = "air"});
    for (const auto& [name, description] : document.Members()) {
        // Air is already counted: at 255 one more kind still fits and gets id 255, while at 256
        // the next id would wrap round to air's 0.
        if (table.Count() > std::numeric_limits<BlockId>::max())
            description.Fail("there are too many kinds of block");
        table.blocks.push_back(Decode<Block>(description));
        // The name is the member's key, not one of the decoded fields.
        table.blocks.back().name = name;
    }
    return table;
}

std::optional<BlockId> BlockTable::Find(std::string_view name) const {
    const auto found = std::ranges::find(blocks, name, &Block::name);
    if (found == blocks.end()) return std::nullopt;
    return static_cast<BlockId>(found - blocks.begin());
}

BlockId BlockTable::Require(const Value& name) const {
    if (const std::optional<BlockId> id = Find(name.AsText())) return *id;
    std::vector<std::string_view> known;
    for (const Block& block : blocks) known.push_back(block.name);
    name.Fail(UnknownName("block", name.AsText(), known));
}

} // namespace cubeburst
