/*
 * Keeps the identity behind each Ref: a counted anchor that learns of its entity's death, and a
 * table from ids to entities. The entity holds its anchor from constructor to destructor, so
 * references left over still have something to ask.
 */
#include "engine/scene/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

#include <fmt/core.h>

#include "engine/core/text.h"

namespace cubeburst {
namespace {

// Most entities are never asked for their id, so they get one on first use.
std::unordered_map<int, Entity*> entitiesById;
int lastId = 0;

} // namespace

void detail::Release(Anchor* anchor) {
    if (--anchor->holders == 0) delete anchor;
}

void detail::ThrowEmptyReference(const std::type_info& pointerType) {
    // The demangled name is allocated with malloc, hence the free.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(pointerType.name(), nullptr, nullptr, nullptr), &std::free);
    const std::string type =
        ReplaceAll(ReplaceAll(name ? name.get() : "", "cubeburst::", ""), "*", "");
    throw std::logic_error(fmt::format("used an empty or dead Ref<{}>", type));
}

Entity::Entity() : anchor(new detail::Anchor{this}) {}

Entity::~Entity() {
    if (id != 0) entitiesById.erase(id);
    anchor->entity = nullptr;
    anchor->alive = false;
    detail::Release(anchor);
}

int Entity::Id() const {
    if (id == 0) {
        id = ++lastId;
        entitiesById[id] = anchor->entity;
    }
    return id;
}

Entity* Entity::WithId(int id) {
    const auto found = entitiesById.find(id);
    // A destroyed entity stays in the table until its memory goes, so being found is not enough.
    return found != entitiesById.end() && found->second->IsAlive() ? found->second : nullptr;
}

void Entity::RestartIds() {
    lastId = 0;
}

} // namespace cubeburst
