/*
 * Draws a list of UI triangles in batches, with one program for plain batches and one for textured
 * ones. Draw uploads all vertices at once, then changes program, texture and clip as the batches
 * ask, in their order.
 */
#include "engine/render/gl/screen_pass.h"

#include <GLES3/gl3.h>

#include "engine/render/gl/shaders.h"

namespace cubeburst::gl {
namespace {

void SetClip(const std::optional<Rect>& clip) {
    if (!clip) return glDisable(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    // OpenGL refuses a negative size and would keep the previous box, so an inverted clip becomes
    // an empty one. The box counts from the lower left, as the shader's positions do.
    glScissor(RoundToInt(clip->x), RoundToInt(clip->y), std::max(RoundToInt(clip->width), 0),
              std::max(RoundToInt(clip->height), 0));
}

} // namespace

ScreenPass::ScreenPass(Uploads& uploads)
    : uploads(uploads), plain(kScreenShader, ""), textured(kScreenShader, "#define TEXTURED\n"),
      buffer(sizeof(DrawList::Vertex), {{2, offsetof(DrawList::Vertex, position)},
                                        {2, offsetof(DrawList::Vertex, uv)},
                                        {0, offsetof(DrawList::Vertex, color)}}) {}

void ScreenPass::Draw(const DrawList& list, IVec2 screenSize) {
    if (list.vertices.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    SetBlend(Blend::Alpha);
    buffer.Fill(list.vertices.data(), list.vertices.size(), true);
    // A software driver pays for every change of state, even to what it already has.
    for (Program* program : {&plain, &textured}) {
        program->Use();
        program->Set("screen", Vec4(screenSize, 0, 0));
    }
    // The loop above leaves the textured program bound, so tracking starts from it.
    const Program* inUse = &textured;
    std::optional<Rect> clip;
    SetClip(clip);
    for (const DrawList::Batch& batch : list.batches) {
        const Program& program = batch.texture ? textured : plain;
        if (std::exchange(inUse, &program) != &program) program.Use();
        if (batch.texture) uploads.Bind(batch.texture);
        if (batch.clip != clip) SetClip(clip = batch.clip);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                     static_cast<GLsizei>(batch.vertexCount));
    }
    // A scissor left on would also limit the next clear of the framebuffer.
    SetClip(std::nullopt);
}

} // namespace cubeburst::gl
