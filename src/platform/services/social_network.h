#pragma once
// The social network the game shares to (and, later, signs in and reads friends through). The
// process has one current network: the desktop stand-in unless another is installed. Every
// answer arrives on the main thread on a later frame (see service_callbacks.h).

#include <functional>
#include <memory>
#include <string>

namespace tl {

// A link posted to the player's timeline.
struct LinkShare {
    std::string contentUrl;
    std::string title;
    std::string description;
    std::string pictureUrl;  // may be empty
    bool operator==(const LinkShare&) const = default;
};

enum class ShareOutcome { shared, cancelled, failed };

struct ShareResult {
    ShareOutcome outcome = ShareOutcome::shared;
    std::string postId;  // when shared
    std::string error;   // when failed
};

class SocialNetwork {
  public:
    using ShareDone = std::function<void(const ShareResult&)>;

    virtual ~SocialNetwork() = default;

    // ---- sharing --------------------------------------------------------------------------
    // Asks to share `share`; `done` (may be empty) gets the answer on a later frame.
    virtual void shareLink(const LinkShare& share, ShareDone done) = 0;

    // ---- the process's network ------------------------------------------------------------
    static SocialNetwork& current();
    // Installs `network`; nullptr goes back to a fresh desktop stand-in.
    static void setCurrent(std::unique_ptr<SocialNetwork> network);
};

}  // namespace tl
