/*
 * Records each share, takes the next scripted answer or works one out from the links, logs a
 * success and posts the result through ServiceCallbacks. Scripted answers skip the link checks.
 */
#include "platform/services/desktop_social_network.h"

#include <string_view>

#include "platform/base/log.h"
#include "platform/services/service_callbacks.h"

namespace tl {
namespace {

bool isWebAddress(std::string_view url) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (url.size() > scheme.size() && url.starts_with(scheme))
            return true;
    }
    return false;
}

}  // namespace

void DesktopSocialNetwork::shareLink(const LinkShare& share, ShareDone done) {
    // Recorded before ownAnswer runs, because the post id uses the count: the first share gets
    // "desktop-post-1", and refused shares use up numbers too.
    shares_.push_back(share);
    ShareResult result;
    if (scripted_.empty()) {
        result = ownAnswer(share);
    } else {
        result = std::move(scripted_.front());
        scripted_.pop_front();
    }
    if (result.outcome == ShareOutcome::shared)
        Log::info("Social network: shared " + Log::quote(share.title) + " " +
                  Log::quote(share.contentUrl));
    if (done)
        ServiceCallbacks::post([done = std::move(done), result] { done(result); });
}

ShareResult DesktopSocialNetwork::ownAnswer(const LinkShare& share) const {
    if (!isWebAddress(share.contentUrl))
        return {ShareOutcome::failed, {}, "the link to share is not a web address"};
    if (!share.pictureUrl.empty() && !isWebAddress(share.pictureUrl))
        return {ShareOutcome::failed, {}, "the picture link is not a web address"};
    return {ShareOutcome::shared, "desktop-post-" + std::to_string(shares_.size()), {}};
}

}  // namespace tl
