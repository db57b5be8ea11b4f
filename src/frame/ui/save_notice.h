#pragma once

#include "engine/prelude.h"
#include "engine/storage/data_folder.h"

namespace cubeburst {

/// Tells the player at the top of the screen when progress stops being saved, for as long as that
/// lasts, and for a moment once it is saved again.
class SaveNotice : public Component {
    DECLARE_COMPONENT(SaveNotice, Component);

public:
    inline static Ref<SaveNotice> instance;

    float againSeconds = 4; // of real time that "saved again" stays

    static std::string_view TextOf(SaveProblem problem);
    /// Empty when there is nothing to tell.
    const std::string& Text() const { return text; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnOverlay() override;

    SaveProblem problem = SaveProblem::None;
    std::string text;
    double hideAt = 0;
};

} // namespace cubeburst
