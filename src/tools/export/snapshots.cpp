/*
 * Captures scene objects as plain values and writes them back onto fresh copies of their
 * templates. A snapshot lists components in the object's own order, and an entry without a proxy
 * counts as ignored but keeps its name and place. Pasting goes by position, so the names on both
 * sides have to agree first. Groups put their snapshots under one parent object and count
 * successes and failures.
 */
#include "tools/export/snapshots.h"

#include <fmt/ranges.h>

#include "tools/export/converters.h"
#include "tools/export/recognition.h"

namespace cubeburst {
namespace {

namespace Exporter = EnemyExporterExtensionMethods;

std::string Joined(const std::vector<std::string>& names) {
    return fmt::format("{}", fmt::join(names, ", "));
}

std::string CompareInDetail(const GameObjectProxy& a, const GameObjectProxy& b) {
    const std::size_t countA = a.components.size();
    const std::size_t countB = b.components.size();
    std::string report = "Detailed comparison of GameObject A vs GameObject B\n";
    report += fmt::format("name: {0} == {1}? {2}\n", a.name, b.name, a.name == b.name);
    report += fmt::format("components: {0} == {1}? {2}\n", countA, countB, countA == countB);
    // The report has a row for each index of the longer list. With 3 components against 2, the
    // last row reads like "2: ignored Rigidbody == ----? Nope".
    for (std::size_t i = 0; i < std::max(countA, countB); ++i) {
        const auto entry = [i](const GameObjectProxy& of) {
            return i < of.components.size() ? of.components[i].ToString() : "----";
        };
        report += fmt::format("{0}: ", i) + entry(a) + " == " + entry(b);
        report += i < std::min(countA, countB)
                      ? fmt::format("? {0}\n", a.components[i] == b.components[i])
                      : "? Nope\n";
    }
    return report;
}

} // namespace

// The name is the proxy's up to its last "Proxy", so "HealthProxy" gives "Health"; a name without
// it stays whole. `name` must stay declared before `proxy` in the struct, because members are
// initialized in that order and the move empties `snapshot`.
ComponentDetails::ComponentDetails(std::shared_ptr<ComponentProxy> snapshot)
    : name(snapshot->Name().substr(0, snapshot->Name().rfind("Proxy"))),
      proxy(std::move(snapshot)) {}

ComponentDetails::ComponentDetails(Component& component,
                                   const std::vector<std::string>& componentsToIgnore)
    : name(Exporter::TypeName(&component)) {
    // The name is kept although the values are not, since pasting compares the names of ignored
    // components too.
    if (std::ranges::count(componentsToIgnore, name) > 0) return;
    proxy = ComponentProxy::Create(name);
    if (proxy) {
        proxy->CopyComponentValuesIntoProxy(component);
    } else {
        Log::Warning("There is no proxy class for \"{0}\"", name);
    }
}

std::string ComponentDetails::ToString() const {
    return ignored() ? fmt::format("ignored {0}", name) : name;
}

bool ComponentDetails::operator==(const ComponentDetails& other) const {
    // The ignored states are compared before the proxies, so both pointers are set when Equals is
    // reached.
    return name == other.name && ignored() == other.ignored() &&
           (ignored() || proxy->Equals(*other.proxy));
}

void Codec<ComponentDetails>::Read(ComponentDetails& data, const Value& value, const Reading&) {
    value.AllowKeys({"name", "ignored", "proxy"});
    data = {};
    data.name = value["name"].AsText();
    // Returning here lets an ignored component be read even when its name has no proxy class;
    // otherwise such a name is an error, while capturing just warns.
    if (value["ignored"].AsBool()) return;
    data.proxy = ComponentProxy::Create(data.name);
    if (!data.proxy)
        throw NoProxyAvailableException(
            fmt::format("There is no proxy class for \"{0}\"", data.name));
    data.proxy->Set(value["proxy"]);
}

Value Codec<ComponentDetails>::Write(const ComponentDetails& data) {
    return Value::MapOf({{"name", data.name},
                         {"ignored", data.ignored()},
                         {"proxy", data.proxy ? data.proxy->Values() : Value()}});
}

RECORD(GameObjectProxy) {
    FIELDS(name, prefabDetails, components, componentsToIgnore);
}

GameObjectProxy::GameObjectProxy(
    const std::vector<std::shared_ptr<ComponentProxy>>& desiredComponents)
    : name() { // NOLINT(readability-redundant-member-init): empty, not "uninitialized"
    for (const auto& snapshot : desiredComponents) components.emplace_back(snapshot);
}

void GameObjectProxy::CopyComponentsIntoProxyObjects(Object& object) {
    name = object.name;
    components.clear();
    // `componentsToIgnore` has to be set before this call. Ignored components get an entry too,
    // which keeps index i here the same as index i in the object.
    for (const auto& component : object.ComponentList())
        components.emplace_back(*component, componentsToIgnore);
    prefabDetails.SetDetailsForPrefabOfObject(object);
}

bool GameObjectProxy::CanPasteOntoGameObject(const Object& target) const {
    const std::vector<std::string> own = GetComponentNames();
    const std::vector<std::string> theirs = Exporter::GetComponentNames(target);
    // Order counts, and so do ignored components: Camera, Light does not match Light, Camera.
    if (own == theirs) return true;
    Log::Warning("Cannot paste values from proxy into gameobjects. (Click for details).\nProxy: "
                 "{0}\nGameObj: {1}",
                 Joined(own), Joined(theirs));
    Log::Warning("GameObjectContents: {0}, proxyContents: {1}", Joined(theirs), Joined(own));
    return false;
}

void GameObjectProxy::PasteProxyObjectsIntoComponents(Object& target) const {
    if (!CanPasteOntoGameObject(target)) return;
    target.name = name;
    // Indexing the target by i relies on the check above, which also proves the lengths equal.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *target.ComponentList()[i];
        Log::Debug("PPOIC {0} -> {1}", components[i].name, Exporter::TypeName(&component));
        if (components[i].ignored()) continue;
        Log::Debug("<color=blue><b>realCompoent {0}</b></color>", target.name);
        components[i].proxy->PasteProxyValuesIntoComponent(component);
    }
}

bool GameObjectProxy::PlaceInScene(const Ref<Object>& parent) const {
    const Ref<Object> prefab = prefabDetails.FindPrefab();
    if (!prefab) {
        Log::Error("{}", prefabDetails.ToHelpfulStringForMissingPrefab());
        CreateEmptyPlaceholderObject(prefabDetails.ToHelpfulStringForMissingPrefab(), parent);
        return false;
    }
    // A converted snapshot goes through the whole method again, until no further conversion is
    // returned.
    if (const std::optional<GameObjectProxy> converted = Converter::UpdateIfNeeded(*this, *prefab))
        return converted->PlaceInScene(parent);
    // Testing the template before making the copy means that a mismatch leaves nothing behind in
    // the scene.
    if (!CanPasteOntoGameObject(*prefab)) return false;
    PasteProxyObjectsIntoComponents(*Instantiate(*prefab, parent));
    return true;
}

void GameObjectProxy::CreateEmptyPlaceholderObject(const std::string& placeholderName,
                                                   const Ref<Object>& parent) {
    Object::Create(placeholderName, parent);
}

std::vector<std::string> GameObjectProxy::GetComponentNames() const {
    std::vector<std::string> names;
    for (const ComponentDetails& entry : components) names.push_back(entry.name);
    return names;
}

std::vector<AssetReference> GameObjectProxy::GetAllAssetReferences() const {
    std::vector<AssetReference> references;
    for (const ComponentDetails& entry : components) {
        // An ignored component has no references to give. The span of length 1 lets the list
        // helper take a single proxy without copying it.
        if (entry.proxy) AppendAssetReferences(references, std::span(entry.proxy.get(), 1));
    }
    return references;
}

std::string GameObjectProxy::ToString() const {
    return fmt::format("GameObjectProxy named: {0} with {1}", name, Joined(GetComponentNames()));
}

bool GameObjectProxy::Equals(const GameObjectProxy* other, bool verbose) const {
    if (verbose && !other) Log::Warning("Proxy GameObject A == B? B is null");
    if (verbose && other) {
        Log::Info("{}", CompareInDetail(*this, *other));
        // At most one difference is warned about, the count before the name; differing values show
        // up in the detailed report.
        if (components.size() != other->components.size()) {
            Log::Warning("Proxy GameObject A has {0} components, while B has {1}",
                         components.size(), other->components.size());
        } else if (name != other->name) {
            Log::Warning("Proxy GameObject A is named {0}, but B is {1}", name, other->name);
        }
    }
    // The template and the list of ignored names do not take part, so snapshots of different
    // templates can be equal.
    return other && name == other->name && components == other->components;
}

std::size_t GameObjectProxy::GetHashCode() const {
    // Both parts also decide equality, so equal snapshots get equal hashes. Component values are
    // left out, and snapshots that differ in them alone share a hash.
    return std::hash<std::string>{}(name) ^ components.size();
}

RECORD(GameObjectProxyGroup) {
    FIELDS(objects);
}

GameObjectProxyGroup::GameObjectProxyGroup(const std::vector<Ref<Object>>& sceneObjects) {
    for (const Ref<Object>& object : sceneObjects) objects.emplace_back(*object);
}

std::size_t GameObjectProxyGroup::GetHashCode() const {
    std::size_t hash = objects.size();
    // XOR makes the order irrelevant, and two snapshots with the same hash h cancel out: 2 ^ h ^ h
    // = 2.
    for (const GameObjectProxy& snapshot : objects) hash ^= snapshot.GetHashCode();
    return hash;
}

PlacedInSceneResults GameObjectProxyGroup::PlaceInScene(Object& scene,
                                                        std::string_view parentName) const {
    PlacedInSceneResults results;
    // A second call for enemies can join the first one's parent. An inactive parent is not used,
    // as CollectEnemies would pass over everything below it.
    if (parentName == kEnemies) results.parent = scene.FindDescendant(parentName);
    if (!results.parent || !results.parent->IsActiveSelf())
        results.parent = Object::Create(std::string(parentName), &scene);
    for (const GameObjectProxy& object : objects)
        results.Count(object.PlaceInScene(results.parent));
    return results;
}

std::vector<AssetReference> GameObjectProxyGroup::GetAllAssetReferences() const {
    std::vector<AssetReference> references;
    AppendAssetReferences(references, objects);
    return references;
}

std::set<std::string> GameObjectProxyGroup::GetPrefabReferences() const {
    std::set<std::string> guids;
    for (const GameObjectProxy& object : objects) {
        if (object.prefabDetails.hasPrefab) guids.insert(object.prefabDetails.guid);
    }
    return guids;
}

std::string GameObjectProxyGroup::ToString() const {
    std::string text = fmt::format("EnemyHordeProxy containing {0} enemies\n", objects.size());
    for (const GameObjectProxy& object : objects) text += fmt::format("- {0}\n", object.ToString());
    return text;
}

} // namespace cubeburst
