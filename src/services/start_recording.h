#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Runs the platform's screen recorder from the launch until the game quits.
class StartRecording : public Component {
    DECLARE_COMPONENT(StartRecording, Component);

public:
    inline static Ref<StartRecording> instance;

    /// When empty, the setting `recordingKey`.
    std::string m_key;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnQuit() override;
};

} // namespace cubeburst
