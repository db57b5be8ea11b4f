/*
 * Keeps the list of component classes and finds them, and their operations, by name. Registration
 * stores only a getter; the first lookup calls them all and builds a map that later lookups share.
 * A class registered after that would not be found.
 */
#include "engine/scene/class.h"

#include <map>

#include "engine/core/text.h"

namespace cubeburst {
namespace {

// Classes register before main() but describe themselves on first use, when all statics exist.
std::vector<const Class& (*)()>& Registered() {
    // Local to the function, so it exists by the first registration, whatever order the files'
    // statics are initialised in.
    static std::vector<const Class& (*)()> getters;
    return getters;
}

const std::map<std::string_view, const Class*>& ByName() {
    static const auto classes = [] {
        std::map<std::string_view, const Class*> named;
        for (const auto get : Registered()) named[get().name] = &get();
        return named;
    }();
    return classes;
}

} // namespace

const Class* Class::Named(std::string_view name) {
    const auto found = ByName().find(name);
    return found == ByName().end() ? nullptr : found->second;
}

const Class& Class::Require(std::string_view name, const Value& usedAt) {
    if (const Class* named = Named(name)) return *named;
    std::vector<std::string_view> names;
    for (const Class* known : All()) names.push_back(known->name);
    usedAt.Fail(UnknownName("component", name, names));
}

std::vector<const Class*> Class::All() {
    std::vector<const Class*> all;
    for (const auto& [name, known] : ByName()) all.push_back(known);
    return all;
}

bool Class::Register(const Class& (*get)()) {
    Registered().push_back(get);
    // The value only lets COMPONENT register a class by initialising a static.
    return true;
}

const Operation* Class::FindOperation(std::string_view operationName) const {
    const auto found = std::ranges::find(operations, operationName, &Operation::name);
    return found == operations.end() ? nullptr : &*found;
}

} // namespace cubeburst
