#pragma once

namespace cubeburst {

enum class VideoResult { RewardPlayer, DoNotRewardPlayer };

/// Hears how a rewarded video ended.
class AdStatusCallback {
public:
    virtual void onVideoAdWatched(VideoResult result) = 0;
    virtual void onVideoFailed() = 0;

protected:
    ~AdStatusCallback() = default;
};

} // namespace cubeburst
