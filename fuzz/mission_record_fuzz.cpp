// Stored mission and challenge records on any bytes (the two separated by a zero byte), as a
// hand-edited or damaged store may hand them back: a record is taken field by field, or
// rejected whole, and a rejected one leaves no counter or letter of an earlier goal behind.

#include <string>
#include <string_view>

#include "core/Modules.h"
#include "fuzz_check.h"
#include "platform/base/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tl::fuzz::require;
    static const bool quiet = [] {
        tl::Log::setSink([](tl::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = std::min(bytes.find('\0'), bytes.size());
    const std::string mission(bytes.substr(0, split));
    const std::string challenge(bytes.substr(std::min(split + 1, bytes.size())));

    // Counters and letters of an earlier goal, which a rejected record must clear.
    Modules::indexItemMissions = Modules::totalItemMissions = 7;
    Modules::indexBonusMissions = Modules::totalBonusMissions = 7;
    Modules::indexBonusChallenge = Modules::totalBonusChallenge = 7;
    Modules::listTextRequire = {"T", "R"};
    Modules::listTextColect = {"T"};

    Modules::dataMissionsUse = mission;
    Modules::ResetMissions();
    const std::vector<std::string> fields = Modules::Split(mission, ';');
    if (mission.empty()) {
        require(Modules::totalItemMissions == 7, "no record leaves the counters alone");
    } else if (Modules::dataMissionsUse.empty()) {
        require(Modules::indexItemMissions == 0 && Modules::totalItemMissions == 0 &&
                    Modules::indexBonusMissions == 0 && Modules::totalBonusMissions == 0,
                "a rejected mission clears its counters");
    } else {
        require(Modules::dataMissionsUse == mission, "an accepted mission is kept as stored");
        require(Modules::totalItemMissions == Modules::IntParseFast(fields[3]) &&
                    Modules::totalBonusMissions == Modules::IntParseFast(fields[5]),
                "an accepted mission's counters come from its fields");
    }

    Modules::dataChallengeUse = challenge;
    Modules::ResetChallenge();
    if (!challenge.empty() && Modules::dataChallengeUse.empty()) {
        require(Modules::listTextRequire.empty() && Modules::listTextColect.empty() &&
                    Modules::indexBonusChallenge == 0 && Modules::totalBonusChallenge == 0,
                "a rejected challenge clears its counters and letters");
    } else if (!challenge.empty()) {
        const std::vector<std::string> parts = Modules::Split(challenge, ';');
        const std::vector<std::string> amount = Modules::Split(parts[4], ',');
        const int low = Modules::IntParseFast(amount[0]), high = Modules::IntParseFast(amount[1]);
        require(Modules::listTextColect.empty(), "a new challenge has collected nothing");
        require(Modules::totalBonusChallenge == low ||
                    (Modules::totalBonusChallenge >= low && Modules::totalBonusChallenge < high),
                "the challenge's amount lies in its range");
    }
    return 0;
}
