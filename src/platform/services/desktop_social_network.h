#pragma once
// The social network on a desktop without one: every share is recorded (and logged) and
// answered on a later frame, as the real service would after its dialog closes. A link that is
// not an http or https address is refused, as the real service refuses it. Tests script the
// answers of the next shares (cancelled, failed) to drive the game's other paths.

#include <deque>
#include <vector>

#include "platform/services/social_network.h"

namespace tl {

class DesktopSocialNetwork : public SocialNetwork {
  public:
    void shareLink(const LinkShare& share, ShareDone done) override;

    // ---- what was shared ------------------------------------------------------------------
    // Every share asked for, in order, refused ones included.
    const std::vector<LinkShare>& shares() const { return shares_; }

    // ---- scripted answers -----------------------------------------------------------------
    // The next share is answered with `result` instead of the stand-in's own answer; several
    // scripted answers are used in order.
    void scriptNextShare(ShareResult result) { scripted_.push_back(std::move(result)); }

  private:
    ShareResult ownAnswer(const LinkShare& share) const;

    std::vector<LinkShare> shares_;
    std::deque<ShareResult> scripted_;
};

}  // namespace tl
