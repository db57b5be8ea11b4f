/*
 * Gathers the hooks of all probes in one journal, as "Name.Hook" entries in the order they ran,
 * which TakeJournal hands over and empties.
 */
#include "support/probe.h"

namespace cubeburst {
namespace {

std::string journal;
const ResetWithEngine reset([] { journal.clear(); });

} // namespace

RECORD(Probe::Tuning) {
    FIELDS(speed, mood, home);
}

COMPONENT(Probe) {
    FIELDS(health, tuning, other, objects, changed);
    OPERATIONS(Hit, Ring);
}

COMPONENT(EarlyProbe) {
    ORDER(-1);
}

std::string Probe::TakeJournal() {
    return std::exchange(journal, {});
}

void Probe::Note(std::string_view what) const {
    journal += fmt::format("{}{}.{}", journal.empty() ? "" : " ", object().name, what);
}

void Probe::OnFrame() {
    Note("Frame");
    // Runs after the note, so entries the callback causes follow "Frame".
    if (onFrame) onFrame();
}

} // namespace cubeburst
