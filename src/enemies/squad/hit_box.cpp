#include "enemies/squad/hit_box.h"

namespace cubeburst::Vantrel {

COMPONENT(HitBox) {
    FIELDS(hitPoints);
    OPERATIONS(ApplyDamage);
}

} // namespace cubeburst::Vantrel
