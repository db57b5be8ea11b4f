/*
 * Binds the `levels` document to LevelTable and names the fields that are read for the table and
 * its rows.
 */
#include "levels/level_table.h"

namespace cubeburst {
namespace {

constexpr const char* kDocument = "levels";

ASSET(LevelTable, kDocument);

} // namespace

RECORD(LevelTable) {
    FIELDS(levels);
}

RECORD(LevelTable::Level) {
    FIELDS(name, minutes, seconds, enemies, reward, picture);
}

Asset<LevelTable> LevelTable::Get() {
    return Asset<LevelTable>::Load(kDocument);
}

} // namespace cubeburst
