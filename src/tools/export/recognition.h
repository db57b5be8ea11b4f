#pragma once

#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace cubeburst {

class Drawable;
struct GameObjectProxy;

/// A kind of object, and the generation of the content that it comes from.
enum class RecognizedType {
    Unrecognized,
    C10Enemy,
    C18Enemy,
    C16Enemy,
    C10WeaponPickup,
    C17WeaponPickup,
    C18WeaponPickup,
    C10AmmoPickup,
    C17AmmoPickup,
    C10HealthPickup,
    C10AmmoPickupStyle2,
    C17AmmoPickupStyle2,
    C10ExplosiveBarrel,
    C16ExplosiveBarrelType2,
    C18SpiderBot,
    C18_1SpiderBot,
    C16SpiderBot,
    C18aSpiderBot,
    C16_3SpiderBot,
    C10SpiderBot,
    C10Ragdoll,
    C10Pickup_Shotgun,
};

/// Tells what an object is by nothing but the order of its components.
class GameObjectIdentifier {
public:
    /// The component names of each kind, in the order of RecognizedType.
    static const std::vector<std::vector<std::string>>& RecognizedTypes();

    static RecognizedType Identify(const std::vector<std::string>& componentNames);
    static RecognizedType Identify(const GameObjectProxy& snapshot);
    static RecognizedType Identify(const Object& object);
};

namespace EnemyExporterExtensionMethods {

/// The name under which records keep a component; empty for none.
std::string TypeName(const Component* component);
std::vector<std::string> GetComponentNames(const Object& object);

/// A jointed model before a plain mesh, and that before anything else that is drawn.
Ref<Drawable> FindPrimaryRenderer(const Object& object);
Asset<Material> FindPrimaryMaterial(const Object& object);
void SetPrimaryMaterial(const Object& object, const Asset<Material>& material);

/// An enemy gun's properties as every new generation takes them over: with the usual scatter, and
/// with a sniper's own values for an enemy of that name.
Value RevaluedWeapon(const Value& properties, std::string_view enemyName);

std::string RemoveWhitespace(std::string text);
bool EqualsAfterRemovingWhitespace(const std::string& a, const std::string& b);
std::string KeyValueString(const Value& map);
/// False when either is absent.
bool ContentEquals(const Value& a, const Value& b);

} // namespace EnemyExporterExtensionMethods

} // namespace cubeburst
