// The share of the game and the player's best score on the social network, and its reward.

#include <algorithm>
#include <charconv>
#include <string>

#include "core/Modules.h"
#include "core/ModulesLanguages.h"
#include "core/ShareLinks.h"
#include "platform/base/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/services/social_network.h"
#include "platform/ui/toasts.h"

namespace {

// The application's product name, the title of every share.
constexpr const char* kProductName = "Tramloop";
constexpr float kToastSeconds = 2;

// The score as the player reads it: no exponent, no trailing zeros ("100", "1234.5").
std::string ScoreText(float score) {
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, score, std::chars_format::fixed);
    return std::string(buffer, written.ptr);
}

}  // namespace

ShareLinks& ShareLinks::current() {
    static ShareLinks links;
    return links;
}

void Modules::ClickShareFB() {
    const ModulesLanguages& languages = ModulesLanguages::current();
    tl::LinkShare share;
    share.contentUrl = ShareLinks::current().contentUrl;
    share.title = kProductName;
    share.description = languages.Text(ModulesText::shareDetail) + ". " +
                        languages.Text(ModulesText::shareStart) + " " + ScoreText(totalScore) +
                        " " + languages.Text(ModulesText::shareEnd);
    share.pictureUrl = ShareLinks::current().pictureUrl;
    tl::SocialNetwork::current().shareLink(share, &Modules::RewardShareFB);
}

void Modules::RewardShareFB(const tl::ShareResult& result) {
    if (result.outcome == tl::ShareOutcome::failed)
        tl::Log::warning("Share failed: " + tl::Log::quote(result.error));
    if (CheckReceivedFB())
        return;
    listHeroUnlock.push_back(codeHeroReward);
    SaveListHeroUnlock();
    // On the main page's world, the one the player sees; logged before the page exists.
    if (containMainGame)
        tl::Toasts::show(containMainGame->world(), "Stela Unlocked Successfully.", kToastSeconds);
    else
        tl::Log::info("toast: Stela Unlocked Successfully.");
}

bool Modules::CheckReceivedFB() {
    return std::find(listHeroUnlock.begin(), listHeroUnlock.end(), codeHeroReward) !=
           listHeroUnlock.end();
}
