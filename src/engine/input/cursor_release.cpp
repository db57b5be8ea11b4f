/*
 * Enters the component in Running<CursorRelease> when it is enabled and removes it when it is
 * disabled.
 */
#include "engine/input/cursor_release.h"

#include "engine/render/running.h"

namespace cubeburst {

COMPONENT(CursorRelease) {}

void CursorRelease::OnEnable() {
    Running<CursorRelease>::Add(*this);
}

void CursorRelease::OnDisable() {
    Running<CursorRelease>::Remove(*this);
}

} // namespace cubeburst
