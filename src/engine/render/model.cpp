/*
 * Turns a written model into a mesh for each joint that has shapes, plus a base mesh, all sharing
 * one packed texture. ModelReader first gathers the shapes as facets in written units, then makes
 * the material, and only then the meshes, which hold that material and are scaled to metres around
 * their pivots. Joined puts the pieces back at their pivots as a single mesh. A joint's parent has
 * a smaller index than the joint, which the walks up and down the tree rely on.
 */
#include "engine/render/model.h"

#include "engine/core/text.h"
#include "engine/render/art/shapes.h"

namespace cubeburst {
namespace {

constexpr float kUsualUnit = 1.0f / 16;
constexpr float kTintGlow = 0.45f;

ASSET(Model, "models/");

class ModelReader {
public:
    explicit ModelReader(const Value& document)
        : document(document), builder(document), unit(DecodeOr(document, "unit", kUsualUnit)) {
        // Zero would shrink the model to a point, and a negative unit would turn its triangles
        // inside out.
        if (unit <= 0) document["unit"].Fail("the unit must be positive");
    }

    Model Read() {
        std::vector<Facet> base = ShapesOf(document);
        if (const Value* joints = document.Find("joints")) {
            for (const auto& [name, joint] : joints->Members()) ReadJoint(name, joint);
        }
        model.material = MakeMaterial(base);
        model.base = MakeMesh(base, Vec3(0));
        for (std::size_t i = 0; i < model.joints.size(); ++i) {
            model.joints[i].mesh = MakeMesh(jointFacets[i], model.joints[i].pivot);
        }
        // This empties the reader's model, so Read is good for one call.
        return std::move(model);
    }

private:
    /// `extra` lets a variant add shapes without repeating the list that it inherits.
    std::vector<Facet> ShapesOf(const Value& owner) const {
        Value::List shapes = DecodeOr(owner, "shapes", Value::List());
        for (const Value& shape : DecodeOr(owner, "extra", Value::List())) shapes.push_back(shape);
        return builder.Build(Value::ListOf(std::move(shapes)));
    }

    void ReadJoint(const std::string& name, const Value& written) {
        written.AllowKeys({"parent", "at", "shapes", "extra", "mirror", "hidden"});
        Model::Joint joint;
        std::vector<Facet> facets;
        if (const Value* twin = written.Find("mirror")) {
            const int index = IndexOf(*twin);
            // The copy brings the twin's parent and hidden flag along, and the keys below replace
            // them. A forearm that mirrors the other side's needs its own `parent`, or it hangs
            // from the same upper arm as its twin.
            joint = model.joints[index];
            joint.pivot.x = -joint.pivot.x;
            facets = jointFacets[index];
            Mirror(facets);
        }
        joint.name = name;
        joint.hidden = DecodeOr(written, "hidden", joint.hidden);
        if (const Value* parent = written.Find("parent")) joint.parent = IndexOf(*parent);
        // `at` counts from the model's origin, not from the parent, and replaces a mirrored pivot
        // outright: a height of 12 at the usual unit is 0.75 metres.
        if (const Value* at = written.Find("at")) joint.pivot = Decode<Vec3>(*at) * unit;
        // Added after the mirroring, so the joint's own shapes stay as written.
        std::ranges::move(ShapesOf(written), std::back_inserter(facets));
        model.joints.push_back(std::move(joint));
        jointFacets.push_back(std::move(facets));
    }

    int IndexOf(const Value& name) const {
        std::vector<std::string_view> known;
        for (const Model::Joint& joint : model.joints) {
            // `known` holds a name for each joint already passed, so its size is this joint's
            // index.
            if (joint.name == name.AsText()) return static_cast<int>(known.size());
            known.push_back(joint.name);
        }
        name.Fail(UnknownName("earlier joint", name.AsText(), known));
    }

    Asset<Material> MakeMaterial(std::vector<Facet>& base) {
        std::vector<Facet*> all;
        // These pointers reach into `base` and `jointFacets`, so neither list may grow before
        // PackSkin returns.
        for (Facet& facet : base) all.push_back(&facet);
        for (std::vector<Facet>& facets : jointFacets) {
            for (Facet& facet : facets) all.push_back(&facet);
        }
        if (all.empty()) document.Fail("a model needs at least one shape");
        Texture skin;
        skin.picture = PackSkin(std::move(all));
        Material material;
        material.texture = Asset<Texture>::Make(std::move(skin));
        material.blend = DecodeOr(document, "blend", Blend::Opaque);
        material.tintGlow = kTintGlow;
        return Asset<Material>::Make(std::move(material));
    }

    Asset<Mesh> MakeMesh(std::vector<Facet>& facets, Vec3 pivot) const {
        if (facets.empty()) return {};
        Mesh mesh;
        mesh.material = model.material;
        // Sized once: a model is held for as long as any level uses it, slack and all.
        mesh.vertices.reserve(4 * facets.size());
        mesh.indices.reserve(6 * facets.size());
        for (Facet& facet : facets) {
            // This changes the facets in place, so each list may go through here only once. A
            // corner at height 20 with its pivot at 0.75 ends up at 20 / 16 - 0.75 = 0.5.
            for (Mesh::Vertex& corner : facet.corners)
                corner.position = corner.position * unit - pivot;
            mesh.AddQuad(facet.corners);
        }
        mesh.GroupBySide();
        return Asset<Mesh>::Make(std::move(mesh));
    }

    const Value& document;
    ShapeBuilder builder;
    float unit;
    Model model;
    std::vector<std::vector<Facet>> jointFacets;
};

} // namespace

Model Model::Load(const Value& document) {
    document.AllowKeys({"unit", "palette", "glow", "noise", "blend", "shapes", "extra", "joints"});
    return ModelReader(document).Read();
}

Mesh Model::Joined() const {
    Mesh whole = base ? *base : Mesh();
    // A copied base has the material already, but a model without a base starts from a mesh that
    // has none.
    whole.material = material;
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < joints.size(); ++i) {
        if (joints[i].mesh && ShowsAtRest(i)) shown.push_back(i);
    }
    // Sized once, as the joined mesh is held with the model.
    std::size_t vertexCount = whole.vertices.size();
    std::size_t indexCount = whole.indices.size();
    for (const std::size_t i : shown) {
        vertexCount += joints[i].mesh->vertices.size();
        indexCount += joints[i].mesh->indices.size();
    }
    whole.vertices.reserve(vertexCount);
    whole.indices.reserve(indexCount);
    for (const std::size_t i : shown) whole.Append(*joints[i].mesh, joints[i].pivot);
    return whole;
}

bool Model::ShowsAtRest(std::size_t joint) const {
    return !joints[joint].hidden && (joints[joint].parent < 0 || ShowsAtRest(joints[joint].parent));
}

} // namespace cubeburst
