#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/gl/resources.h"

namespace cubeburst::gl {

/// Draws the UI over whatever the bound framebuffer holds.
class ScreenPass {
public:
    explicit ScreenPass(Uploads& uploads);

    void Draw(const DrawList& list, IVec2 screenSize);

private:
    Uploads& uploads;
    Program plain;
    Program textured;
    VertexBuffer buffer;
};

} // namespace cubeburst::gl
