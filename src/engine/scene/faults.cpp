/*
 * Keeps the program's faults in one shared list, each prefixed with the path of the object it came
 * from, if there is one, and logs them as they are added.
 */
#include "engine/scene/faults.h"

#include "engine/core/log.h"
#include "engine/scene/component.h"

namespace cubeburst {
namespace {

constexpr std::size_t kMostFaultsKept = 200;

std::vector<std::string> faults;

std::string Describe(const Entity* culprit) {
    if (const auto* component = dynamic_cast<const Component*>(culprit)) {
        return fmt::format("{} ({}): ", component->object().Path(), component->GetClass().name);
    }
    if (const auto* object = dynamic_cast<const Object*>(culprit)) return object->Path() + ": ";
    return {};
}

} // namespace

void Faults::Record(const Entity* culprit, std::string_view what) {
    std::string fault = Describe(culprit).append(what);
    // The prefix is part of the comparison, so one message from two different paths is two faults.
    // Once 200 are kept, later ones are neither stored nor logged.
    if (faults.size() >= kMostFaultsKept || std::ranges::find(faults, fault) != faults.end())
        return;
    Log::Error("Fault: {}", fault);
    faults.push_back(std::move(fault));
}

const std::vector<std::string>& Faults::All() {
    return faults;
}

void Faults::Clear() {
    faults.clear();
}

} // namespace cubeburst
