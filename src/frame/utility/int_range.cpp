/*
 * Lists both bounds as fields, draws random numbers between them and spells the range out.
 */
#include "frame/utility/int_range.h"

#include "engine/prelude.h"

namespace cubeburst {

RECORD(IntRange) {
    FIELDS(min, max);
}

int IntRange::Get() const {
    return Random().Range(min, max);
}

std::string IntRange::ToString() const {
    return fmt::format("[IntRange: Min={0}, Max={1}]", min, max);
}

} // namespace cubeburst
