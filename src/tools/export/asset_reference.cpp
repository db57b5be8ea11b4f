/*
 * Turns assets and templates into names that can be stored, and stored names back into templates.
 * Names read from a record pass through Stored, which refuses paths out of the content, before
 * anything is looked up. Look-ups need an open AssetDatabase, which also remembers the field
 * changes made through it.
 */
#include "tools/export/asset_reference.h"

namespace cubeburst {
namespace {

constexpr std::string_view kTemplateFolder = "templates/";

} // namespace

void AssetDatabase::Change(Component& component, const Value& fields) {
    if (fields.IsNull()) return;
    component.GetClass().fields.Read(static_cast<Entity*>(&component), fields, {});
    // The fields are applied even when no database is open; keeping a record of them needs one.
    // Changes add up: {mass: 2} followed by {drag: 1} leaves both in the record.
    if (current) current->changes[component.Id()] = Merge(current->ChangesOf(component), fields);
}

Value AssetDatabase::ChangesOf(const Component& component) const {
    const auto found = changes.find(component.Id());
    return found == changes.end() ? Value() : found->second;
}

AssetReference AssetReference::Stored(const Value& guid) {
    AssetReference reference;
    reference.guid = guid.IsNull() ? "" : guid.AsText();
    // This judges the text alone: `templates/box` passes, while `/box`, `a/../b` and even `a..b`
    // fail. A null value has become an empty name by now and passes.
    if (reference.guid.starts_with('/') || Contains(reference.guid, "..") ||
        Contains(reference.guid, "\\")) {
        guid.Fail(fmt::format("'{}' lies outside the content", reference.guid));
    }
    return reference;
}

bool AssetReference::SetFromObject(const Ref<Object>& object) {
    const bool known = AssetDatabase::IsOpen() && object && !object->TemplateName().empty();
    // A template called `Crate` is stored as `templates/Crate`. AsTemplate needs that prefix to
    // tell templates from other documents, and cuts it off again.
    guid = known ? fmt::format("{}{}", kTemplateFolder, object->TemplateName()) : "";
    return known;
}

Ref<Object> AssetReference::AsTemplate() const {
    return guid.starts_with(kTemplateFolder) && Exists()
               ? &Template(guid.substr(kTemplateFolder.size()))
               : nullptr;
}

void Codec<AssetReference>::Read(AssetReference& data, const Value& value, const Reading&) {
    data = AssetReference::Stored(value);
}

Value Codec<AssetReference>::Write(const AssetReference& data) {
    return data.guid;
}

void PrefabDetails::SetDetailsForPrefabOfObject(Object& object) {
    const AssetReference reference{Ref(&object)};
    *this = {!reference.IsNullAssetReference(), reference.guid, reference.path()};
}

Ref<Object> PrefabDetails::FindPrefab() const {
    if (!hasPrefab) return {};
    // The guid is tried first and the path is the fallback. Both go through Stored again because
    // they are public members, which can be set without the codec's check.
    const Ref<Object> byGuid = AssetReference::Stored(guid).AsTemplate();
    return byGuid ? byGuid : AssetReference::Stored(assetPath).AsTemplate();
}

std::string PrefabDetails::ToHelpfulStringForMissingPrefab() const {
    return fmt::format("Could not find prefab at assetPath: {0}, guid: {1}", assetPath, guid);
}

std::string PrefabDetails::ToString() const {
    return fmt::format("[PrefabDetails] hasPrefab: {0}, assetPath: {1}, guid: {2}", hasPrefab,
                       assetPath, guid);
}

void Codec<PrefabDetails>::Read(PrefabDetails& data, const Value& value, const Reading&) {
    value.AllowKeys({"hasPrefab", "guid", "assetPath"});
    data = {value["hasPrefab"].AsBool(), AssetReference::Stored(value["guid"]).guid,
            AssetReference::Stored(value["assetPath"]).guid};
}

Value Codec<PrefabDetails>::Write(const PrefabDetails& data) {
    return Value::MapOf(
        {{"hasPrefab", data.hasPrefab}, {"guid", data.guid}, {"assetPath", data.assetPath}});
}

} // namespace cubeburst
