/*
 * Builds the collision hull of a MeshCollider from the vertices of the mesh in its object's
 * MeshFilter; without a mesh or vertices it has no shape.
 */
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace cubeburst {

COMPONENT(MeshCollider) {
    FIELDS(convex);
}

std::vector<Shape> MeshCollider::Shapes() const {
    const Ref<MeshFilter> filter = Get<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->vertices.empty()) return {};

    const Mesh& mesh = *filter->mesh;
    const Vec3 scale = transform().Scale();
    Shape shape{mesh.bounds.Center() * scale, glm::abs(mesh.bounds.Extents() * scale), 0, {}};
    // Hull points are relative to the scaled centre: along one axis, vertex 3 with centre 1 and
    // scale 2 gives 6 - 2 = 4.
    for (const Mesh::Vertex& vertex : mesh.vertices)
        shape.hull.push_back(vertex.position * scale - shape.center);
    return {shape};
}

} // namespace cubeburst
