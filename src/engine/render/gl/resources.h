#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

// Owners of OpenGL objects. All of them need the context to be current for as long as they live.
namespace cubeburst::gl {

/// The name of one object, which it deletes.
class Handle {
public:
    enum class Kind { Buffer, VertexArray, Texture, Renderbuffer, Framebuffer, Program };

    explicit Handle(Kind kind);
    ~Handle();
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    operator unsigned() const { return name; }

private:
    Kind kind;
    unsigned name = 0;
};

class Program {
public:
    /// `source` holds both stages, told apart by `#ifdef VERTEX`. Throws a WindowError when the
    /// driver refuses it.
    Program(const char* source, const std::string& defines);

    void Use() const;
    /// Sets a uniform of the program in use. `name` must be a literal.
    void Set(const char* name, const Mat4& matrix);
    void Set(const char* name, Vec4 vector) { Set(name, &vector, 1); }
    void Set(const char* name, const Vec4* vectors, int count);

private:
    int Locate(const char* name);

    Handle program{Handle::Kind::Program};
    std::unordered_map<const char*, int> locations;
};

/// A buffer of vertices and their layout.
class VertexBuffer {
public:
    struct Attribute {
        int floats = 0; // 0 for a Color32
        std::size_t offset = 0;
    };

    VertexBuffer(std::size_t stride, std::initializer_list<Attribute> attributes);

    void Bind() const;
    /// Binds it and replaces its contents.
    void Fill(const void* data, std::size_t count, bool everyFrame) const;

private:
    Handle layout{Handle::Kind::VertexArray};
    Handle buffer{Handle::Kind::Buffer};
    std::size_t stride;
};

/// A place to draw that is not the window.
class Framebuffer {
public:
    /// Makes it the drawing target, resizing it first where needed.
    unsigned Bind(IVec2 wantedSize);
    Picture Read() const;

private:
    Handle framebuffer{Handle::Kind::Framebuffer};
    Handle color{Handle::Kind::Renderbuffer};
    Handle depth{Handle::Kind::Renderbuffer};
    IVec2 size;
};

/// New pixels for the driver's copy of a texture. They are copied on the game's thread, which is
/// free to change the texture again while the render thread loads them.
struct TextureUpdate {
    /// Pixels from their top left corner.
    struct Block {
        IVec2 corner;
        Picture pixels;
    };

    /// The whole of it, as it is now.
    static TextureUpdate Whole(const std::shared_ptr<const Texture>& texture);

    std::shared_ptr<const Texture> texture; // only for its identity, never read
    bool smooth = false;
    bool repeat = false;
    std::optional<Picture> whole;
    std::vector<Block> blocks; // when not whole
};

/// Tells the render thread what changed in the textures that it is to draw. It lives on the game's
/// thread and is told of every texture that a frame draws, before the frame is handed over.
class TextureFeed {
public:
    void Note(const std::shared_ptr<const Texture>& texture);
    /// Moves what was noted into `updates`, oldest first.
    void Hand(std::vector<TextureUpdate>& updates);

private:
    struct Sent {
        std::weak_ptr<const Texture> source;
        std::uint32_t revision = 0;
    };

    /// The changes after revision `since`, or nothing when the texture no longer lists all of them.
    static std::optional<TextureUpdate> Changes(const std::shared_ptr<const Texture>& texture,
                                                std::uint32_t since);

    std::unordered_map<const Texture*, Sent> sent;
    std::vector<TextureUpdate> pending;
};

/// The driver's copies of meshes and textures: made on first use, and dropped after their sources.
/// A mesh never changes; a texture is loaded from the updates that the game's thread sends.
class Uploads {
public:
    void Bind(const std::shared_ptr<const Mesh>& mesh);
    /// Gives the bound mesh back its own indices after others were drawn with it.
    void BindIndices(const std::shared_ptr<const Mesh>& mesh) const;
    /// Binds the copy made by earlier updates.
    void Bind(const std::shared_ptr<const Texture>& texture);
    void Load(const TextureUpdate& update);
    /// Frees the copies whose sources are gone. It looks through them all, so it need not be
    /// called in every frame.
    void DropUnused();

private:
    struct MeshCopy {
        explicit MeshCopy(const std::shared_ptr<const Mesh>& mesh);

        std::weak_ptr<const Mesh> source;
        VertexBuffer vertices;
        Handle indices{Handle::Kind::Buffer};
    };
    struct TextureCopy {
        std::weak_ptr<const Texture> source;
        Handle texture{Handle::Kind::Texture};
    };

    std::unordered_map<const Mesh*, MeshCopy> meshes;
    std::unordered_map<const Texture*, TextureCopy> textures;
};

void SetBlend(Blend blend);

/// The name that the driver gives the device it draws with.
std::string RendererName();
/// Whether the driver draws with the processor, for want of a graphics card.
bool IsSoftware();

} // namespace cubeburst::gl
