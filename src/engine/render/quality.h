#pragma once

namespace cubeburst {

enum class QualityLevel { Low, Medium, High };

/// How much work the renderer puts into a frame. Nothing that the game can observe depends on it.
class Quality {
public:
    struct Budget {
        /// The cameras' resolution as a share of the screen's. The UI is always sharp.
        float resolution = 1;
        /// Whether lamps and muzzle flashes light the terrain.
        bool terrainLights = true;
        /// One particle in so many is drawn.
        int particleStride = 1;
        bool blobShadows = true;
    };

    static QualityLevel Level();
    static void SetLevel(QualityLevel level);
    // Both stay put at the end of the scale.
    static void Decrease();
    static void Increase();
    static const Budget& Current();
};

} // namespace cubeburst
