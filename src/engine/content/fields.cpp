/*
 * Moves a whole record or component in and out of a Value by handing each listed field to its own
 * virtual Read, Write or Copy. Reading follows the order of the document's keys, while writing and
 * copying follow the order in which the fields were added.
 */
#include "engine/content/fields.h"

#include <fmt/core.h>

#include "engine/core/text.h"

namespace cubeburst {

const Field* FieldList::Find(std::string_view name) const {
    const auto found = std::ranges::find(fields, name, &Field::name);
    return found == fields.end() ? nullptr : found->get();
}

const Field& FieldList::Require(std::string_view name, const Value& usedAt) const {
    if (const Field* field = Find(name)) return *field;
    std::vector<std::string_view> names;
    for (const auto& field : fields) names.push_back(field->name);
    usedAt.Fail(UnknownName("field", name, names));
}

// A bad value throws midway, so the fields named before it have already changed. A readout counts
// as a known name, so a key for it fails even when unknown keys are ignored.
void FieldList::Read(void* owner, const Value& map, const Reading& reading) const {
    for (const auto& [name, value] : map.Members()) {
        if (reading.ignoreUnknownKeys && !Find(name)) continue;
        Require(name, value).Read(owner, value, reading);
    }
}

Value FieldList::Write(const void* owner) const {
    Value::Map members;
    for (const auto& field : fields)
        members.push_back({std::string(field->name), field->Write(owner)});
    return Value::MapOf(std::move(members));
}

void FieldList::Copy(const void* from, void* to, const Copies& copies) const {
    for (const auto& field : fields) field->Copy(from, to, copies);
}

void detail::ReadoutField::Read(void*, const Value& value, const Reading&) const {
    value.Fail(fmt::format("'{}' cannot be set", name));
}

} // namespace cubeburst
