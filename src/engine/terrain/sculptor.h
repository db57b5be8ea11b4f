#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/terrain/terrain.h"

namespace cubeburst {

/// Carries out the operations of a terrain document. docs/terrain.md describes each of them.
class Sculptor {
public:
    Sculptor(Terrain& terrain, const Value& document);

    void Build(const Value& operations);

private:
    /// The top block, the one beneath it, and the rock.
    using Soil = std::array<BlockId, 3>;

    /// Where the piece that is being stamped stands.
    struct Frame {
        IVec3 origin;
        int quarterTurns = 0;
        std::map<BlockId, BlockId> swaps;
        int depth = 0;

        IVec3 ToTerrain(IVec3 cell) const;
    };

    void Run(const Value& operation);
    BlockId BlockNamed(const Value& name) const;
    std::vector<BlockId> BlocksNamed(const Value& names) const;
    Soil SoilOf(const Value& operation) const;

    // The lie of the land (sculptor_land.cpp). These rebuild whole columns, so they come first.
    void Ground(const Value& operation);
    void Rim(const Value& operation);
    void Mound(const Value& operation);
    void Level(const Value& operation);
    void Path(const Value& operation);
    void Flood(const Value& operation);
    /// Rebuilds each column of the area for which `height(middle, present height)` has an answer.
    template <class Height>
    void Reshape(const Value& operation, Rect area, Height height);
    void SetColumn(IVec3 column, float height, const Soil& columnSoil);
    Rect WholeArea() const;

    // What is built on it (sculptor.cpp)
    void Fill(const Value& operation);
    void Stairs(const Value& operation);
    void Roof(const Value& operation);
    void Put(const Value& operation);
    void Stamp(const Value& operation);
    void Scatter(const Value& operation);
    void KeepClear(const Value& operation);
    /// "[name, x, y, z]", or "[name, x, z]" for a place on the ground.
    IVec3 PlaceOf(const Value& arguments) const;
    Frame FrameAt(IVec3 place, const Value& operation) const;
    void BuildIn(Frame inner, const Value& operations);
    void Paint(IVec3 cell, BlockId block);
    void AddProp(IVec3 cell, BlockId block, float yaw);
    bool IsOpenGround(IVec3 column, int radius) const;

    Terrain& terrain;
    std::uint32_t seed;
    RandomStream random;
    Soil soil{};
    Frame frame;
    /// The columns that scattering leaves alone.
    Grid<std::uint8_t> taken;
};

} // namespace cubeburst
