#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// The buttons of the plain level-complete panel.
class CompletedLevelScript : public Component {
    DECLARE_COMPONENT(CompletedLevelScript, Component);

public:
    void TryAgain();
    /// Closes the panel, or after the last level goes to the map.
    void NextLevel();
    /// The panel has a button for it, but there is no trailer to show.
    void GameTrailer() {}
};

} // namespace cubeburst
