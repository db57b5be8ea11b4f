#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Put on a pop-up or a menu. While it runs the cursor is free, and the mouse neither turns the
/// view nor fires.
class CursorRelease : public Component {
    DECLARE_COMPONENT(CursorRelease, Component);

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace cubeburst
