/*
 * Keeps the process's one social network in a static slot that current fills on first use.
 */
#include "platform/services/social_network.h"

#include "platform/services/desktop_social_network.h"

namespace tl {
namespace {

std::unique_ptr<SocialNetwork>& installed() {
    static std::unique_ptr<SocialNetwork> network;
    return network;
}

}  // namespace

SocialNetwork& SocialNetwork::current() {
    std::unique_ptr<SocialNetwork>& network = installed();
    if (!network)
        network = std::make_unique<DesktopSocialNetwork>();
    return *network;
}

// Destroys the network installed before, along with its recorded shares when it is the desktop
// one.
void SocialNetwork::setCurrent(std::unique_ptr<SocialNetwork> network) {
    installed() = std::move(network);
}

}  // namespace tl
