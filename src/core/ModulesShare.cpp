// The share of the game and the player's best score on the social network.

#include <charconv>
#include <string>

#include "core/Modules.h"
#include "core/ModulesLanguages.h"
#include "platform/base/log.h"
#include "platform/services/social_network.h"

namespace {

// The application's product name, the title of every share.
constexpr const char* kProductName = "Tramloop";

// The score as the player reads it: no exponent, no trailing zeros ("100", "1234.5").
std::string ScoreText(float score) {
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, score, std::chars_format::fixed);
    return std::string(buffer, written.ptr);
}

}  // namespace

void Modules::ClickShareFB() {
    const ModulesLanguages& languages = ModulesLanguages::current();
    tl::LinkShare share;
    share.title = kProductName;
    share.description = languages.Text(ModulesText::shareDetail) + ". " +
                        languages.Text(ModulesText::shareStart) + " " + ScoreText(totalScore) +
                        " " + languages.Text(ModulesText::shareEnd);
    tl::SocialNetwork::current().shareLink(share, [](const tl::ShareResult& result) {
        if (result.outcome == tl::ShareOutcome::failed)
            tl::Log::warning("Share failed: " + result.error);
    });
}
