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

/// Puts `unsaved` in place of its Text's own words while the progress is not being saved, as in a
/// prompt that would promise otherwise.
class SavedProgressText : public Component {
    DECLARE_COMPONENT(SavedProgressText, Component);

public:
    std::string unsaved = "Your latest progress could not be saved.";

private:
    void OnStart() override;
    void OnFrame() override;

    std::string saved; // the Text's own words
};

} // namespace cubeburst
