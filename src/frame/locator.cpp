/*
 * Keeps two registries through which components find one another without direct links. Locator
 * pairs each component with its class, while Finder holds a plain list; both match the exact
 * class, so a derived one is not found under its base. Their static functions work on a single
 * instance and do nothing, or give an empty result, while there is none. References turn empty
 * when a component is destroyed, so lookups skip such entries and adding clears them out.
 */
#include "frame/locator.h"

#include "engine/prelude.h"

namespace cubeburst {

COMPONENT(Locator) {
    ORDER(Class::kEngineOrder); // before any manager registers
}

void Locator::OnCreate() {
    // The first Locator stays and a later one removes its whole object, so registered services
    // survive a scene that brings its own copy.
    if (Exists()) return object().Destroy();
    SetInstance();
    object().KeepAcrossLoads();
}

const std::vector<Locator::Entry>& Locator::Service() {
    // Lets callers hold a valid reference, and compare iterators from separate calls, even without
    // a Locator.
    static const std::vector<Entry> none;
    return Exists() ? I()->service : none;
}

void Locator::Add(Component& value) {
    if (!Exists()) return;
    std::erase_if(I()->service, [](const Entry& entry) { return !entry.component; });
    // The class is stored beside the component because it can no longer be asked for once the
    // component is gone. Adding the same class twice gives two entries.
    I()->service.push_back({&value, &value.GetClass()});
}

void Locator::Provide(Component& provided, bool overwrite) {
    // Unless told to overwrite, an entry that already exists for the class wins.
    if (overwrite || !HasEntry(provided.GetClass())) Overwrite(provided);
}

void Locator::Overwrite(Component& provided) {
    if (!Exists()) return;
    const Class& type = provided.GetClass();
    if (!HasEntry(type)) {
        I()->service.push_back({&provided, &type});
    } else if (const int index = IndexOfLive(type); index >= 0) {
        I()->service[index].component = &provided;
    }
}

// Gives the first live entry in order of registration, or -1 for none.
int Locator::IndexOfLive(const Class& type) {
    const auto found = std::ranges::find_if(
        Service(), [&](const Entry& entry) { return entry.type == &type && entry.component; });
    return found == Service().end() ? -1 : static_cast<int>(found - Service().begin());
}

bool Locator::HasEntry(const Class& type) {
    return std::ranges::find(Service(), &type, &Entry::type) != Service().end();
}

void Locator::PrintAllServices(const Object& requestedBy) {
    if (!Exists()) return Log::Debug("<color=cyan>I.PrintAllServices().services: EMPTY</color>\n");
    Log::Debug("<color=cyan>I.PrintAllServices().requestedBy: {0}</color>\n", requestedBy.name);
    for (const Entry& entry : Service())
        Log::Debug("<color=blue>I.PrintAllServices().services: {0}</color>\n", entry.type->name);
}

COMPONENT(Finder) {
    ORDER(Class::kEngineOrder);
    FIELDS(item);
}

void Finder::OnCreate() {
    // Here the newest wins, unlike in Locator: the old component goes, its object stays, and its
    // list is not carried over.
    if (instance) instance->DestroyComponent();
    instance = this;
}

void Finder::Add(Component& value) {
    if (!instance) return;
    std::erase_if(instance->item, [](const Ref<Component>& entry) { return !entry; });
    // A component already listed is not added again, so Remove needs to erase only one entry.
    if (!Contains(value)) instance->item.emplace_back(&value);
}

void Finder::Remove(const Component& value) {
    if (!instance) return;
    const auto found = std::ranges::find(instance->item, &value, &Ref<Component>::Get);
    if (found != instance->item.end()) instance->item.erase(found);
}

void Finder::Clear() {
    if (instance) instance->item.clear();
}

Component* Finder::FirstOf(const Class& type) {
    if (!instance) return nullptr;
    // Entries keep the order in which they were added, so the earliest live one of the class is
    // returned.
    const auto found = std::ranges::find_if(
        Item(), [&](const Ref<Component>& entry) { return entry && &entry->GetClass() == &type; });
    return found == Item().end() ? nullptr : found->Get();
}

} // namespace cubeburst
