/*
 * Keeps the process's one video service in a static slot that current fills on first use.
 */
#include "platform/services/rewarded_video.h"

#include "platform/services/desktop_rewarded_video.h"

namespace tl {
namespace {

std::unique_ptr<RewardedVideo>& installed() {
    static std::unique_ptr<RewardedVideo> service;
    return service;
}

}  // namespace

RewardedVideo& RewardedVideo::current() {
    std::unique_ptr<RewardedVideo>& service = installed();
    if (!service)
        service = std::make_unique<DesktopRewardedVideo>(nullptr);
    return *service;
}

// Destroys the service installed before, so references obtained from current earlier must not be
// used afterwards.
void RewardedVideo::setCurrent(std::unique_ptr<RewardedVideo> service) {
    installed() = std::move(service);
}

}  // namespace tl
