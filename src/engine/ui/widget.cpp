/*
 * Registers the widget base classes and the fields that graphics share.
 */
#include "engine/ui/widget.h"

namespace cubeburst {

COMPONENT(Widget) {}

COMPONENT(Graphic) {
    FIELDS(color, blocksPointer);
    OPERATIONS(SetAlpha);
}

} // namespace cubeburst
