#pragma once

#include "engine/render/drawable.h"
#include "engine/render/model.h"

namespace cubeburst {

/// Holds the mesh that its object's MeshRenderer draws.
class MeshFilter : public Component {
    DECLARE_COMPONENT(MeshFilter, Component);

public:
    Asset<Mesh> mesh;
};

/// Draws the mesh of the MeshFilter beside it.
class MeshRenderer : public Drawable {
    DECLARE_COMPONENT(MeshRenderer, Drawable);

public:
    // Carried for stored snapshots.
    bool receiveShadows = true;
    bool useLightProbes = false;

    /// The box around it in the world.
    virtual Bounds WorldBounds() const;
    void Submit(DrawQueue& queue) const override;

private:
    const Asset<Material>& DefaultMaterial() const override;
    /// Null without a filter or a mesh.
    const Asset<Mesh>* FindMesh() const;

    mutable Ref<MeshFilter> filter;
};

/// Draws a whole model, posed by the descendants that are named after its joints; a joint that is
/// switched off is left out. `model: NAME` on an object makes this component and those objects.
class ModelRenderer : public MeshRenderer {
    DECLARE_COMPONENT(ModelRenderer, MeshRenderer);

public:
    const Asset<Model>& GetModel() const { return model; }
    /// Joints for which there is no object stay in their rest pose.
    void SetModel(Asset<Model> newModel);

    Bounds WorldBounds() const override;
    void Submit(DrawQueue& queue) const override;

private:
    const Asset<Material>& DefaultMaterial() const override;
    void OnCreate() override;
    void FindJoints();
    template <class Visit>
    void ForEachPiece(Visit visit) const;

    Asset<Model> model;
    std::vector<Ref<Object>> joints;
};

} // namespace cubeburst
