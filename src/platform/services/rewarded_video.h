#pragma once
// Rewarded videos of the advert networks: the game asks for one video and learns, on a later
// frame, whether it was watched to the end (the reward is earned), skipped, or could not be
// shown at all. The process has one current video service: the desktop stand-in unless another
// is installed. Every answer arrives on the main thread on a later frame (service_callbacks.h).

#include <functional>
#include <memory>

namespace tl {

enum class VideoOutcome { rewarded, skipped, failed };

class RewardedVideo {
  public:
    using VideoDone = std::function<void(VideoOutcome)>;

    virtual ~RewardedVideo() = default;

    // ---- showing --------------------------------------------------------------------------
    // Shows one video; `done` (may be empty) gets its outcome on a later frame. A request while
    // a video is showing fails.
    virtual void show(VideoDone done) = 0;
    virtual bool showing() const = 0;

    // ---- the process's service ------------------------------------------------------------
    static RewardedVideo& current();
    // Installs `service`; nullptr goes back to a fresh desktop stand-in without a screen.
    static void setCurrent(std::unique_ptr<RewardedVideo> service);
};

}  // namespace tl
