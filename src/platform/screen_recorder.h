#pragma once

#include <string>

namespace cubeburst {

/// Records the screen and the touches, for usability studies.
class ScreenRecorder {
public:
    virtual ~ScreenRecorder() = default;

    virtual bool IsRecording() const = 0;
    virtual void Start(const std::string& projectKey) = 0;
    virtual void Stop() = 0;
};

/// Keeps its state and records nothing.
class IdleScreenRecorder final : public ScreenRecorder {
public:
    bool IsRecording() const override { return recording; }
    void Start(const std::string&) override { recording = true; }
    void Stop() override { recording = false; }

private:
    bool recording = false;
};

} // namespace cubeburst
