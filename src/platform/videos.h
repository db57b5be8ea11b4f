#pragma once

#include <optional>
#include <string>

#include "engine/scene/event.h"

namespace cubeburst {

/// Rewarded videos. A watched one raises opened, started, ended, rewarded and closed, in that order
/// and never from inside Show.
class Videos {
public:
    virtual ~Videos() = default;

    Event<> opened;
    Event<> closed;
    Event<bool> availabilityChanged;
    Event<> started;
    Event<> ended;
    Event<const std::string&> rewarded;   // with the placement
    Event<const std::string&> showFailed; // with the reason

    virtual void Initialise(const std::string& appKey) = 0;
    virtual void ValidateIntegration() = 0;
    virtual bool IsAvailable() const = 0;
    virtual void Show(const std::string& placement) = 0;
    virtual void SetApplicationPaused(bool paused) = 0;
    /// Once a frame.
    virtual void Update() {}
};

/// Shows the game's own full-screen card for a moment. The game stands still behind it, as it would
/// behind a video.
class HouseVideos final : public Videos {
public:
    static constexpr const char* kCardTemplate = "ui/house_card";
    static constexpr float kSeconds = 3;

    void Initialise(const std::string& appKey) override;
    void ValidateIntegration() override;
    bool IsAvailable() const override { return ready && !placement; }
    void Show(const std::string& wanted) override;
    void SetApplicationPaused(bool paused) override { hidden = paused; }
    void Update() override;

private:
    void Open();
    void Close();

    bool ready = false;
    bool hidden = false;
    bool announcedAvailable = false;
    std::optional<std::string> placement; // from Show until the card closes
    std::optional<float> secondsLeft;     // while the card is up
    float gameTimeScale = 0;
    Ref<Object> card;
};

} // namespace cubeburst
