/*
 * Hands meshes to the draw queue, either the one in a neighbouring MeshFilter or the pieces of a
 * model. The `model` shorthand expands into a ModelRenderer plus a tree of child objects named
 * after the joints; FindJoints looks those objects up by name, and ForEachPiece takes the matrices
 * of the pieces from them. `joints` runs parallel to the model's own list, so the two must change
 * together.
 */
#include "engine/render/mesh_renderer.h"

#include <glm/ext/matrix_transform.hpp>

#include "engine/render/draw_queue.h"
#include "engine/scene/shorthand.h"

namespace cubeburst {
namespace {

// Pivots are in the model's space but a child's position is relative to its parent, so the
// parent's pivot is taken off: 1.25 under 0.75 is written as 0.5. The recursion ends because a
// joint's parent comes earlier in the list.
Value DescribeJoints(const Model& model, int parent) {
    const Vec3 origin = parent < 0 ? Vec3(0) : model.joints[parent].pivot;
    Value children = Value::ListOf();
    for (int i = 0; i < std::ssize(model.joints); ++i) {
        const Model::Joint& joint = model.joints[i];
        if (joint.parent != parent) continue;
        children.Push(Value::MapOf({{"name", joint.name},
                                    {"position", Encode(joint.pivot - origin)},
                                    {"active", !joint.hidden},
                                    {"children", DescribeJoints(model, i)}}));
    }
    return children;
}

const Shorthand modelShorthand("model", [](const Value& argument) {
    const auto model = Decode<Asset<Model>>(argument);
    if (!model) return Value::MapOf();
    const Value renderer = Value::MapOf({{"ModelRenderer", Value::MapOf({{"model", argument}})}});
    return Value::MapOf(
        {{"components", Value::ListOf({renderer})}, {"children", DescribeJoints(*model, -1)}});
});

} // namespace

COMPONENT(MeshFilter) {
    FIELDS(mesh);
}

COMPONENT(MeshRenderer) {
    FIELDS(receiveShadows, useLightProbes);
}

const Asset<Mesh>* MeshRenderer::FindMesh() const {
    // While there is no filter, each call looks again, so one added later is found.
    if (!filter) filter = Get<MeshFilter>();
    return filter && filter->mesh ? &filter->mesh : nullptr;
}

const Asset<Material>& MeshRenderer::DefaultMaterial() const {
    const Asset<Mesh>* mesh = FindMesh();
    return mesh && (*mesh)->material ? (*mesh)->material : Drawable::DefaultMaterial();
}

Bounds MeshRenderer::WorldBounds() const {
    const Asset<Mesh>* mesh = FindMesh();
    return (mesh ? (*mesh)->bounds : Bounds()).Transformed(transform().Matrix());
}

void MeshRenderer::Submit(DrawQueue& queue) const {
    if (const Asset<Mesh>* mesh = FindMesh())
        queue.Add(*mesh, *GetMaterial(), transform().Matrix(), color);
}

COMPONENT(ModelRenderer) {
    PROPERTY(model, GetModel, SetModel);
}

void ModelRenderer::SetModel(Asset<Model> newModel) {
    model = std::move(newModel);
    joints.clear();
    if (object().IsActive()) FindJoints();
}

void ModelRenderer::OnCreate() {
    FindJoints();
}

void ModelRenderer::FindJoints() {
    joints.clear();
    if (!model) return;
    for (const Model::Joint& joint : model->joints) {
        // Parents come first in the list, so theirs is already looked up. A missing object leaves
        // a null entry, which keeps the indices aligned and puts its whole branch in the rest
        // pose.
        const Ref<Object> parent = joint.parent < 0 ? &object() : joints[joint.parent];
        joints.push_back(parent ? parent->FindChild(joint.name) : nullptr);
    }
}

const Asset<Material>& ModelRenderer::DefaultMaterial() const {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): a model's pieces are no MeshFilter's mesh
    return model ? model->material : Drawable::DefaultMaterial();
}

template <class Visit>
void ModelRenderer::ForEachPiece(Visit visit) const {
    if (!model) return;
    if (model->base) visit(model->base, transform().Matrix());
    for (std::size_t i = 0; i < model->joints.size(); ++i) {
        const Model::Joint& joint = model->joints[i];
        const Ref<Object> posed = i < joints.size() ? joints[i] : nullptr;
        // A joint whose object was destroyed is no longer drawn, whereas one for which no object
        // was found falls back to the rest pose.
        if (!joint.mesh || posed.WasDestroyed()) continue;
        if (posed ? !posed->IsActive() : !model->ShowsAtRest(i)) continue;
        // A pivot is already in the model's space, so the rest pose needs no parent's matrix.
        visit(joint.mesh, posed ? posed->transform().Matrix()
                                : glm::translate(transform().Matrix(), joint.pivot));
    }
}

Bounds ModelRenderer::WorldBounds() const {
    std::optional<Bounds> whole;
    ForEachPiece([&](const Asset<Mesh>& mesh, const Mat4& matrix) {
        const Bounds piece = mesh->bounds.Transformed(matrix);
        if (!whole) whole = piece;
        whole->Include(piece);
    });
    // With no piece to show, the box shrinks to a point at the object's position.
    return whole.value_or(Bounds::Around(transform().Position(), Vec3(0)));
}

void ModelRenderer::Submit(DrawQueue& queue) const {
    const Material& look = *GetMaterial();
    ForEachPiece(
        [&](const Asset<Mesh>& mesh, const Mat4& matrix) { queue.Add(mesh, look, matrix, color); });
}

} // namespace cubeburst
