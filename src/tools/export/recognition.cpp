/*
 * Recognizes objects by the exact list of their component names, and provides the helpers with
 * which snapshots read and change an object's look and its weapon values. Live objects and
 * snapshots are both reduced to a list of names, which is then searched for in one table. The
 * position found there is the kind, so table and enumeration have to keep the same order. The
 * remaining functions find the main renderer and its material, revalue weapons, and compare or
 * print text and maps.
 */
#include "tools/export/recognition.h"

#include "engine/content/formats.h"
#include "engine/render/mesh_renderer.h"
#include "tools/export/snapshots.h"

namespace cubeburst {

namespace Exporter = EnemyExporterExtensionMethods;

// An entry's index is the value of its RecognizedType: {"Transform", "RemoveBody"} stands at 20
// and so means C10Ragdoll. A new kind must be inserted at the same place in both, or all later
// ones are taken for their neighbours. The empty first entry holds the place of Unrecognized.
const std::vector<std::vector<std::string>>& GameObjectIdentifier::RecognizedTypes() {
    // A plain "NavMeshAgent" and "RigidBody" occur only in stored records.
    static const std::vector<std::vector<std::string>> kinds{
        {},
        {"Transform", "CharacterController", "AI", "CharacterDamage", "NPCAttack", "AudioSource"},
        {"Transform", "AI.NavMeshAgent", "BoxCollider", "Enemy", "EnemyStateMachine", "EnemyWeapon",
         "Stats", "AudioSource", "Rigidbody"},
        {"Transform", "NavMeshAgent", "BoxCollider", "Enemy", "EnemyStateMachine", "EnemyWeapon",
         "Stats", "AudioSource", "Rigidbody"},
        {"Transform", "BoxCollider", "WeaponPickup", "Rigidbody"},
        {"Transform", "BoxCollider", "Rigidbody", "WeaponPickupC17"},
        {"Transform", "BoxCollider", "Rigidbody", "WeaponPickupC17", "Spin"},
        {"Transform", "BoxCollider", "AmmoPickup", "Rigidbody", "MeshFilter", "MeshRenderer"},
        {"Transform", "BoxCollider", "Rigidbody", "AmmoPickupC17", "MeshFilter", "MeshRenderer"},
        {"Transform", "MeshFilter", "MeshRenderer", "HealthPickup", "Rigidbody", "BoxCollider"},
        {"Transform", "BoxCollider", "AmmoPickup", "Rigidbody"},
        {"Transform", "BoxCollider", "Rigidbody", "AmmoPickupC17"},
        {"Transform", "MeshFilter", "MeshRenderer", "MeshCollider", "Rigidbody", "AudioSource",
         "ExplosiveObject"},
        {"Transform", "MeshFilter", "MeshRenderer", "MeshCollider", "Rigidbody", "AudioSource",
         "ExplosiveObject", "Stats"},
        {"Transform", "Animator", "Rigidbody", "BoxCollider", "NavMeshAgent", "SpiderbotController",
         "ExplosiveObject", "Stats", "AudioSource"},
        {"Transform", "Animator", "Rigidbody", "BoxCollider", "AI.NavMeshAgent",
         "SpiderbotController", "ExplosiveObject", "Stats", "AudioSource"},
        {"Transform", "NavMeshAgent", "BoxCollider", "ExplosiveObject", "Enemy",
         "EnemyStateMachine", "Stats", "AudioSource", "Rigidbody"},
        {"Transform", "AI.NavMeshAgent", "BoxCollider", "ExplosiveObject", "Enemy",
         "EnemyStateMachine", "Stats", "AudioSource", "Rigidbody"},
        {"Transform", "NavMeshAgent", "BoxCollider", "ExplosiveObject", "Enemy",
         "EnemyStateMachine", "Stats", "AudioSource"},
        {"Transform", "AudioSource", "ExplosiveObject", "CharacterController", "AI"},
        {"Transform", "RemoveBody"},
        {"Transform", "BoxCollider", "WeaponPickup", "RigidBody"},
    };
    return kinds;
}

RecognizedType GameObjectIdentifier::Identify(const std::vector<std::string>& componentNames) {
    std::string chain;
    for (const std::string& name : componentNames) chain += name + " ";
    Log::Debug("<color=blue><b>Component Chain: {0} </b></color> ", chain);
    // Number, order and case of the names must all match. Transform, BoxCollider, WeaponPickup,
    // Rigidbody is found at 4, but with the last two swapped nothing is found and the result is 0.
    // An empty list matches the first entry, which is 0 too.
    const auto found = std::ranges::find(RecognizedTypes(), componentNames);
    return static_cast<RecognizedType>(
        found == RecognizedTypes().end() ? 0 : found - RecognizedTypes().begin());
}

RecognizedType GameObjectIdentifier::Identify(const GameObjectProxy& snapshot) {
    return Identify(snapshot.GetComponentNames());
}

RecognizedType GameObjectIdentifier::Identify(const Object& object) {
    return Identify(Exporter::GetComponentNames(object));
}

// Uses the class's stored name, which is the form that the table and the records share.
std::string Exporter::TypeName(const Component* component) {
    return component ? std::string(component->GetClass().storedName) : "";
}

std::vector<std::string> Exporter::GetComponentNames(const Object& object) {
    std::vector<std::string> names;
    for (const auto& component : object.ComponentList()) names.push_back(TypeName(component.get()));
    return names;
}

Ref<Drawable> Exporter::FindPrimaryRenderer(const Object& object) {
    if (const auto jointed = object.GetInChildren<ModelRenderer>()) return jointed;
    if (const auto plain = object.GetInChildren<MeshRenderer>()) return plain;
    // May be null when the object draws nothing, which is why the callers below test the result.
    return object.GetInChildren<Drawable>();
}

Asset<Material> Exporter::FindPrimaryMaterial(const Object& object) {
    const Ref<Drawable> renderer = FindPrimaryRenderer(object);
    return renderer ? renderer->GetMaterial() : nullptr;
}

void Exporter::SetPrimaryMaterial(const Object& object, const Asset<Material>& material) {
    const Ref<Drawable> renderer = FindPrimaryRenderer(object);
    // A missing renderer, a null material or one that is already in place leaves the object
    // untouched.
    if (!renderer || !material || renderer->GetMaterial() == material) return;
    // Only a material with a name can be written to the field in its encoded form. The assignment
    // below runs in both cases, so the renderer ends up with the very material that was passed.
    if (!material.Name().empty())
        ComponentProxy::SetFieldValue(*renderer, "material", Encode(material));
    renderer->material = material;
}

// Later maps win in these merges, and keys they do not mention keep their values. A sniper's gun
// with damage 25, range 100 and force 5 comes out with damage 10, range 160 and force 5; any other
// gun changes in `inaccuracy` alone.
Value Exporter::RevaluedWeapon(const Value& properties, std::string_view enemyName) {
    Value scattered = Merge(properties, Value::MapOf({{"inaccuracy", Value::ListOf({-0.9, 0.9})}}));
    if (!Contains(enemyName, "BlockNPC-Sniper")) return scattered;
    return Merge(scattered, Value::MapOf({{"damage", 10},
                                          {"burstShots", 0},
                                          {"randomShots", 0},
                                          {"range", 160},
                                          {"fireRate", 3}}));
}

std::string Exporter::RemoveWhitespace(std::string text) {
    // The character is taken as unsigned because std::isspace is undefined for negative values,
    // which bytes outside ASCII can have.
    std::erase_if(text, [](unsigned char c) { return std::isspace(c) != 0; });
    return text;
}

// "Box Collider" equals "BoxCollider", but case still counts.
bool Exporter::EqualsAfterRemovingWhitespace(const std::string& a, const std::string& b) {
    return RemoveWhitespace(a) == RemoveWhitespace(b);
}

// Text is put in without quotes and other values as JSON, each pair followed by a separator:
// {damage: 10} gives "damage => 10; ", including the space at the end.
std::string Exporter::KeyValueString(const Value& map) {
    std::string text;
    for (const auto& [key, value] : map.Members())
        text += fmt::format("{0} => {1}; ", key, value.IsText() ? value.AsText() : ToJson(value));
    return text;
}

bool Exporter::ContentEquals(const Value& a, const Value& b) {
    // Testing one side is enough, since a map never equals something that is not a map. Without
    // the test, two absent values could count as equal.
    return a.IsMap() && a == b;
}

} // namespace cubeburst
