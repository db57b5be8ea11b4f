#pragma once

#include "engine/prelude.h"
#include "engine/render/material.h"

namespace cubeburst {

class DrawQueue;

/// The base of everything that cameras show. `SetEnabled(false)` hides it.
class Drawable : public Component {
    DECLARE_COMPONENT(Drawable, Component);

public:
    /// Replaces the material that the mesh, model or sprite brings along.
    Asset<Material> material;
    /// This object's own tint, on top of the material. Below full alpha it is see-through.
    Color color;

    /// The material that it is drawn with; never empty.
    const Asset<Material>& GetMaterial() const { return material ? material : DefaultMaterial(); }
    /// Hands over what one camera is to draw.
    virtual void Submit(DrawQueue& queue) const = 0;

protected:
    virtual const Asset<Material>& DefaultMaterial() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace cubeburst
