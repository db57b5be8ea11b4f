/*
 * Owns OpenGL objects and brings meshes and textures to the driver. Texture pixels go in two
 * steps: TextureFeed compares revisions and queues copied pixels, then Uploads::Load sends them,
 * which must happen before that texture is bound. Meshes skip the feed and are copied when first
 * bound. Both sides key their maps by address and keep weak pointers, which tell a live source
 * from a new object at a reused address.
 */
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
    // An attached shader is only marked here and goes when the program does. Doing this before the
    // throw lets the program's handle clean up on failure too.
    glDeleteShader(shader);
    if (!compiled) throw WindowError(std::string("The graphics driver refused a shader: ") + log);
}

// Expects the texture to be bound and `whole` to be filled.
void Upload(const TextureUpdate& update) {
    const Picture& picture = *update.whole;
    const IVec2 size = picture.Size();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.Data());
    const GLint wrap = update.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint filter = update.smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // The default filter of OpenGL expects mipmaps; a texture with level 0 alone would be
    // incomplete under it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    if (!update.repeat) return;
    // What repeats covers the landscape, and would shimmer in the distance.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kCoarsestMip);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    update.smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST);
    glGenerateMipmap(GL_TEXTURE_2D);
}

void UploadBlocks(const TextureUpdate& update) {
    for (const TextureUpdate::Block& block : update.blocks) {
        const IVec2 size = block.pixels.Size();
        glTexSubImage2D(GL_TEXTURE_2D, 0, block.corner.x, block.corner.y, size.x, size.y, GL_RGBA,
                        GL_UNSIGNED_BYTE, block.pixels.Data());
    }
    // The coarser levels would otherwise still show the old pixels.
    if (update.repeat) glGenerateMipmap(GL_TEXTURE_2D);
}

} // namespace

// The kind picks the matching delete call later, as each kind of object has its own set of names.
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
    // The version must come first, so the defines follow it. Unless empty, they must end in a
    // newline, because another #define is appended directly.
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

// The key is the pointer, not the text, so a reused character buffer would find the wrong entry. A
// location of -1, for a uniform the program lacks, is remembered too, and OpenGL ignores values
// set there.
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
    // glVertexAttribPointer records whichever buffer is bound at the time, so this must come
    // before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    GLuint location = 0;
    // Locations follow the order of the list: in MeshCopy position is 0, uv 1, color 2 and normal
    // 3. The shaders' inputs have to agree.
    for (const auto& [floats, offset] : attributes) {
        // A colour is four bytes, normalised so that 255 arrives as 1.0.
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

// `count` is in vertices, not bytes. The vertex array stays bound afterwards, which MeshCopy
// relies on.
void VertexBuffer::Fill(const void* data, std::size_t count, bool everyFrame) const {
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * stride), data,
                 everyFrame ? GL_STREAM_DRAW : GL_STATIC_DRAW);
}

unsigned Framebuffer::Bind(IVec2 wantedSize) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Storage is made anew only when the size differs from the last call, so binding at a steady
    // size is cheap.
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
    // OpenGL returns the bottom row first, so rows trade places. Of 5 rows, 0 swaps with 4 and 1
    // with 3, while 2 stays.
    for (int y = 0; y < size.y / 2; ++y) {
        std::swap_ranges(&picture.At(0, y), &picture.At(0, y) + size.x,
                         &picture.At(0, size.y - 1 - y));
    }
    // Blending also writes to alpha, which would leave parts of the picture see-through.
    std::for_each_n(picture.Data(), size.x * size.y, [](Color32& pixel) { pixel.a = 255; });
    return picture;
}

Uploads::MeshCopy::MeshCopy(const std::shared_ptr<const Mesh>& mesh)
    : source(mesh), vertices(sizeof(Mesh::Vertex), {{3, offsetof(Mesh::Vertex, position)},
                                                    {2, offsetof(Mesh::Vertex, uv)},
                                                    {0, offsetof(Mesh::Vertex, color)},
                                                    {3, offsetof(Mesh::Vertex, normal)}}) {
    vertices.Fill(mesh->vertices.data(), mesh->vertices.size(), false);
    // The index buffer binding belongs to the vertex array that Fill left bound, so binding the
    // vertices later brings the indices along.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
}

void Uploads::Bind(const std::shared_ptr<const Mesh>& mesh) {
    auto [copy, isNew] = meshes.try_emplace(mesh.get(), mesh);
    // A mesh gone may have left its address to this one before the copies were swept.
    if (!isNew && copy->second.source.expired()) {
        // try_emplace never replaces an entry, so the stale one has to go first.
        meshes.erase(copy);
        copy = meshes.try_emplace(mesh.get(), mesh).first;
    }
    copy->second.vertices.Bind();
}

// The mesh's vertex array must be the bound one, as it takes the binding. A mesh that has no copy
// makes at() throw.
void Uploads::BindIndices(const std::shared_ptr<const Mesh>& mesh) const {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshes.at(mesh.get()).indices);
}

void Uploads::Bind(const std::shared_ptr<const Texture>& texture) {
    const auto copy = textures.find(texture.get());
    if (copy == textures.end() || copy->second.source.expired())
        throw std::logic_error("a texture was drawn before its pixels were sent");
    glBindTexture(GL_TEXTURE_2D, copy->second.texture);
}

void Uploads::Load(const TextureUpdate& update) {
    // A new entry has an empty source, which counts as expired, so blocks are skipped until a
    // whole picture has given the texture its storage.
    TextureCopy& copy = textures[update.texture.get()];
    if (!update.whole && copy.source.expired()) return; // dropped with a texture gone before
    glBindTexture(GL_TEXTURE_2D, copy.texture);
    update.whole ? Upload(update) : UploadBlocks(update);
    copy.source = update.texture;
}

void Uploads::DropUnused() {
    const auto isOrphan = [](const auto& entry) { return entry.second.source.expired(); };
    std::erase_if(meshes, isOrphan);
    std::erase_if(textures, isOrphan);
}

TextureUpdate TextureUpdate::Whole(const std::shared_ptr<const Texture>& texture) {
    return {texture, texture->smooth, texture->repeat, texture->Whole(), {}};
}

void TextureFeed::Note(const std::shared_ptr<const Texture>& texture) {
    Sent& copy = sent[texture.get()];
    // The address of a texture gone may have been taken by a new one.
    const bool known = copy.source.lock() == texture;
    if (known && copy.revision == texture->revision) return;
    std::optional<TextureUpdate> changes;
    if (known) changes = Changes(texture, copy.revision);
    pending.push_back(changes ? std::move(*changes) : TextureUpdate::Whole(texture));
    // Recorded when queued, not when loaded, so every update handed over must be loaded, and in
    // order. Noting the texture again at this revision then queues nothing.
    copy = {texture, texture->revision};
}

std::optional<TextureUpdate> TextureFeed::Changes(const std::shared_ptr<const Texture>& texture,
                                                  std::uint32_t since) {
    const auto isNewer = [&](const Texture::Change& change) { return change.revision > since; };
    const auto newer = std::ranges::find_if(texture->changes, isNewer);
    // Each revision needs its own entry. From revision 5 to 8 there must be 3 newer changes; if
    // only 7 and 8 are still listed, 2 differs from 3 and the whole texture is sent. The search
    // relies on entries being in rising order.
    if (static_cast<std::uint32_t>(texture->changes.end() - newer) != texture->revision - since)
        return std::nullopt;
    TextureUpdate update{texture, texture->smooth, texture->repeat, std::nullopt, {}};
    for (const Texture::Change& change : std::ranges::subrange(newer, texture->changes.end()))
        update.blocks.push_back({change.corner, change.pixels});
    return update;
}

void TextureFeed::Hand(std::vector<TextureUpdate>& updates) {
    // Textures with a pending update are still held by it, so their records survive this sweep.
    std::erase_if(sent, [](const auto& entry) { return entry.second.source.expired(); });
    // Whatever `updates` held before is discarded, while its memory is kept for the next round.
    updates.swap(pending);
    pending.clear();
}

std::string RendererName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null on failure, from which a std::string must not be built.
    return name ? name : "";
}

bool IsSoftware() {
    // Goes by the name of Mesa's software rasteriser, so a context must be current.
    return Contains(RendererName(), "llvmpipe");
}

void SetBlend(Blend blend) {
    if (blend == Blend::Opaque || blend == Blend::Cutout) return glDisable(GL_BLEND);
    glEnable(GL_BLEND);
    // With source 0.8, alpha 0.25 and 0.4 behind it, Alpha gives 0.2 + 0.3 = 0.5 and Additive 0.2
    // + 0.4 = 0.6.
    glBlendFunc(GL_SRC_ALPHA, blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace cubeburst::gl
