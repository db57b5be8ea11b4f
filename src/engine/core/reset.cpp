/*
 * Collects functions as ResetWithEngine objects are constructed, and calls them in that order
 * whenever RunAll() is called.
 */
#include "engine/core/reset.h"

#include <vector>

namespace cubeburst {
namespace {

// Being local, the list exists before its first use, whichever source file's statics are
// constructed first.
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

} // namespace

ResetWithEngine::ResetWithEngine(void (*reset)()) {
    Resets().push_back(reset);
}

void ResetWithEngine::RunAll() {
    for (const auto reset : Resets()) reset();
}

} // namespace cubeburst
