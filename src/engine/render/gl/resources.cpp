#include "engine/render/gl/resources.h"

#include <GLES3/gl3.h>

#include "engine/core/text.h"
#include "engine/window/window.h"

namespace cubeburst::gl {
namespace {

constexpr int kCoarsestMip = 4; // a block of 16 pixels becomes one

void AttachStage(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glAttachShader(program, shader);
    glDeleteShader(shader);
    if (!compiled) throw WindowError(std::string("The graphics driver refused a shader: ") + log);
}

void Upload(const Texture& texture) {
    const IVec2 size = texture.picture.Size();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.picture.Data());
    const GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint filter = texture.smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    if (!texture.repeat) return;
    // What repeats covers the landscape, and would shimmer in the distance.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kCoarsestMip);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    texture.smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST);
    glGenerateMipmap(GL_TEXTURE_2D);
}

/// Loads what changed after revision `since`, or returns false when the texture no longer lists
/// all of it.
bool UploadChanges(const Texture& texture, std::uint32_t since) {
    const auto isNewer = [&](const Texture::Change& change) { return change.revision > since; };
    const auto newer = std::ranges::find_if(texture.changes, isNewer);
    if (static_cast<std::uint32_t>(texture.changes.end() - newer) != texture.revision - since)
        return false;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.picture.Size().x);
    for (const Texture::Change& change : std::ranges::subrange(newer, texture.changes.end())) {
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, change.corner.x);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, change.corner.y);
        glTexSubImage2D(GL_TEXTURE_2D, 0, change.corner.x, change.corner.y, change.size.x,
                        change.size.y, GL_RGBA, GL_UNSIGNED_BYTE, texture.picture.Data());
    }
    for (const GLenum setting : {GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_PIXELS, GL_UNPACK_SKIP_ROWS})
        glPixelStorei(setting, 0);
    if (texture.repeat) glGenerateMipmap(GL_TEXTURE_2D);
    return true;
}

} // namespace

Handle::Handle(Kind kind) : kind(kind) {
    switch (kind) {
    case Kind::Buffer: glGenBuffers(1, &name); break;
    case Kind::VertexArray: glGenVertexArrays(1, &name); break;
    case Kind::Texture: glGenTextures(1, &name); break;
    case Kind::Renderbuffer: glGenRenderbuffers(1, &name); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &name); break;
    case Kind::Program: name = glCreateProgram(); break;
    }
}

Handle::~Handle() {
    switch (kind) {
    case Kind::Buffer: glDeleteBuffers(1, &name); break;
    case Kind::VertexArray: glDeleteVertexArrays(1, &name); break;
    case Kind::Texture: glDeleteTextures(1, &name); break;
    case Kind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
    case Kind::Framebuffer: glDeleteFramebuffers(1, &name); break;
    case Kind::Program: glDeleteProgram(name); break;
    }
}

Program::Program(const char* source, const std::string& defines) {
    const std::string head = "#version 300 es\nprecision highp float;\n" + defines;
    AttachStage(program, GL_VERTEX_SHADER, head + "#define VERTEX\n#define VARYING out\n" + source);
    AttachStage(program, GL_FRAGMENT_SHADER,
                head + "#define VARYING in\nout vec4 pixel;\n" + source);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) throw WindowError("The graphics driver could not link a shader.");
}

void Program::Use() const {
    glUseProgram(program);
}

int Program::Locate(const char* name) {
    const auto [entry, isNew] = locations.try_emplace(name);
    if (isNew) entry->second = glGetUniformLocation(program, name);
    return entry->second;
}

void Program::Set(const char* name, const Mat4& matrix) {
    glUniformMatrix4fv(Locate(name), 1, GL_FALSE, &matrix[0].x);
}

void Program::Set(const char* name, const Vec4* vectors, int count) {
    glUniform4fv(Locate(name), count, &vectors->x);
}

VertexBuffer::VertexBuffer(std::size_t stride, std::initializer_list<Attribute> attributes)
    : stride(stride) {
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    GLuint location = 0;
    for (const auto& [floats, offset] : attributes) {
        const bool isColor = floats == 0;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, isColor ? 4 : floats,
                              isColor ? GL_UNSIGNED_BYTE : GL_FLOAT, isColor,
                              static_cast<GLsizei>(stride), reinterpret_cast<const void*>(offset));
    }
}

void VertexBuffer::Bind() const {
    glBindVertexArray(layout);
}

void VertexBuffer::Fill(const void* data, std::size_t count, bool everyFrame) const {
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * stride), data,
                 everyFrame ? GL_STREAM_DRAW : GL_STATIC_DRAW);
}

unsigned Framebuffer::Bind(IVec2 wantedSize) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (std::exchange(size, wantedSize) == wantedSize) return framebuffer;
    const auto attach = [this](GLuint buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    attach(color, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    attach(depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    return framebuffer;
}

Picture Framebuffer::Read() const {
    Picture picture(size);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.Data());
    for (int y = 0; y < size.y / 2; ++y) {
        std::swap_ranges(&picture.At(0, y), &picture.At(0, y) + size.x,
                         &picture.At(0, size.y - 1 - y));
    }
    std::for_each_n(picture.Data(), size.x * size.y, [](Color32& pixel) { pixel.a = 255; });
    return picture;
}

Uploads::MeshCopy::MeshCopy(const std::shared_ptr<const Mesh>& mesh)
    : source(mesh), vertices(sizeof(Mesh::Vertex), {{3, offsetof(Mesh::Vertex, position)},
                                                    {2, offsetof(Mesh::Vertex, uv)},
                                                    {0, offsetof(Mesh::Vertex, color)},
                                                    {3, offsetof(Mesh::Vertex, normal)}}) {
    vertices.Fill(mesh->vertices.data(), mesh->vertices.size(), false);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
}

void Uploads::Bind(const std::shared_ptr<const Mesh>& mesh) {
    meshes.try_emplace(mesh.get(), mesh).first->second.vertices.Bind();
}

void Uploads::Bind(const std::shared_ptr<const Texture>& texture) {
    TextureCopy& copy = textures[texture.get()];
    glBindTexture(GL_TEXTURE_2D, copy.texture);
    const bool known = !copy.source.expired();
    if (known && copy.revision == texture->revision) return;
    if (!known || !UploadChanges(*texture, copy.revision)) Upload(*texture);
    copy.source = texture;
    copy.revision = texture->revision;
}

void Uploads::DropUnused() {
    const auto isOrphan = [](const auto& entry) { return entry.second.source.expired(); };
    std::erase_if(meshes, isOrphan);
    std::erase_if(textures, isOrphan);
}

bool IsSoftware() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name && Contains(name, "llvmpipe");
}

void SetBlend(Blend blend) {
    if (blend == Blend::Opaque || blend == Blend::Cutout) return glDisable(GL_BLEND);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace cubeburst::gl
