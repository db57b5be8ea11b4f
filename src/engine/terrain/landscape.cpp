/*
 * Expands two scene shorthands, one into a landscape with its navigation surface and the other
 * into a position on the terrain's floor, and runs the landscape itself. On creation the landscape
 * copies the scene's daylight, then makes child objects for collision and lamps. The meshes wait
 * until something first asks for them and are lit with that copied daylight, so a sun that changes
 * later leaves them as they are.
 */
#include "engine/terrain/landscape.h"

#include "engine/physics/collider.h"
#include "engine/render/draw_queue.h"
#include "engine/render/lighting.h"
#include "engine/scene/shorthand.h"

namespace cubeburst {
namespace {

Value ExpandTerrain(const Value& terrain) {
    const Value landscape = Value::MapOf({{"Landscape", Value::MapOf({{"terrain", terrain}})}});
    return Value::MapOf({{"components", Value::ListOf({landscape, "NavMeshSurface"})}});
}

/// `stand: [x, z]`, `stand: [x, y, z]` or `stand: {at: ..., lift: METRES}`.
Value ExpandStand(const Value& argument, const Value& scene) {
    if (argument.IsMap()) argument.AllowKeys({"at", "lift"});
    const auto terrain =
        scene.IsNull() ? Asset<Terrain>() : DecodeOr(scene, "terrain", Asset<Terrain>());
    if (!terrain) argument.Fail("'stand' needs a scene with a terrain");
    const Value& at = argument.IsMap() ? argument["at"] : argument;
    // Two numbers are x and z, so the second one, the Vec2's y, becomes the position's z.
    const bool hasHeight = at.Items().size() == 3;
    Vec3 position = hasHeight ? Decode<Vec3>(at) : Vec3(Decode<Vec2>(at).x, 0, Decode<Vec2>(at).y);

    // A given height picks the floor below that point, which matters where floors lie above one
    // another.
    const std::optional<float> floor =
        hasHeight ? terrain->FloorBelow(position) : terrain->FloorAt({position.x, position.z});
    if (!floor) argument.Fail("there is no floor to stand on here");
    // The floor's height replaces the given one: a floor at 3 with a lift of 0.5 puts y at 3.5.
    position.y = *floor + (argument.IsMap() ? DecodeOr(argument, "lift", 0.f) : 0);
    return Value::MapOf({{"position", Encode(position)}});
}

const Shorthand terrainKey("terrain", ExpandTerrain);
const Shorthand standKey("stand", ExpandStand);

} // namespace

COMPONENT(Landscape) {
    FIELDS(terrain);
    READOUT(triangleCount, TriangleCount);
    // OnCreate searches for the sun, so the lights must exist by then.
    ORDER(Class::kEngineOrder + 1); // after the scene's lights
}

void Landscape::OnCreate() {
    daylight.ambient = Rgb(Environment::Current().ambient);
    for (const Ref<Light>& light : FindAll<Light>()) {
        // The first enabled directional light counts as the sun; without one, toSun keeps its
        // default, straight up.
        if (light->type != Light::Type::Directional || !light->IsEnabled()) continue;
        daylight.sun = light->Radiance();
        daylight.toSun = -light->transform().Forward();
        break;
    }
    AddColliders();
    AddLights();
}

void Landscape::AddColliders() {
    for (auto& [tag, boxes] : terrain->CollisionBoxes()) {
        const Ref<Object> surface = Object::Create(NameOf(tag), &object());
        surface->SetActive(false); // until it is complete
        surface->tag = tag;
        surface->SetLayer(tag == Tag::Water ? Layer::Liquid : Layer::World);
        const Ref<BoxSetCollider> collider = surface->Add<BoxSetCollider>();
        collider->SetTrigger(tag == Tag::Water);
        collider->SetBoxes(std::move(boxes));
        surface->SetActive(true);
    }
}

void Landscape::AddLights() {
    for (const Terrain::Prop& prop : terrain->props) {
        const Block& block = (*terrain->blocks)[prop.block];
        if (!block.lamp) continue;
        const Ref<Object> lamp = Object::Create(block.name, &object());
        // The same height above the prop at which LightBaker places this lamp, so both light from
        // one point.
        lamp->transform().SetLocalPosition(prop.position + kUp * block.model->bounds.max.y);
        const Ref<Light> light = lamp->Add<Light>();
        light->color = block.lamp->color;
        light->range = block.lamp->range;
        // LightBaker already works this lamp's light into the colours of the terrain's meshes.
        light->baked = true;
    }
}

const TerrainMeshes& Landscape::Meshes() const {
    // Kept for good once built, so later changes to the terrain do not show.
    if (!meshes) meshes = BuildMeshes(*terrain, daylight);
    return *meshes;
}

void Landscape::Submit(DrawQueue& queue) const {
    const Mat4 matrix = transform().Matrix();
    for (const Asset<Mesh>& mesh : Meshes().parts) queue.Add(mesh, *mesh->material, matrix, color);
    // A see-through landscape must not hide what lies behind it, so at an alpha of 0.5 it adds no
    // occluders.
    if (color.a >= 1) queue.AddOccluders(Meshes().occluders, matrix);
}

// Counts both the near and the far copy of faces that were merged twice, so it can exceed what is
// drawn at once. Asking builds the meshes if nothing has yet.
int Landscape::TriangleCount() const {
    std::size_t indices = 0;
    for (const Asset<Mesh>& mesh : Meshes().parts) indices += mesh->indices.size();
    return static_cast<int>(indices / 3);
}

} // namespace cubeburst
