/*
 * Settles the player's country at start: a value already in the store is kept, otherwise one is
 * derived from the system language.
 */
#include "online/GetCountryPlayer.h"

#include "core/SaveLoadData.h"
#include "localization/LanguageCodes.h"
#include "platform/device/device.h"

void GetCountryPlayer::describe(tl::TypeBuilder<GetCountryPlayer>&) {}

std::string GetCountryPlayer::ToCountryCode(std::string_view language) {
    return LanguageCodes::ToCountryCode(language);
}

void GetCountryPlayer::onStart() {
    if (!SaveLoadData::LoadData(nameVarCodeCountry, true).empty())
        return;
    const std::string code = ToCountryCode(tl::Device::systemLanguage());
    // Storing "Null" would make the check above take it for a country at later starts.
    if (code != "Null")
        SaveLoadData::SaveData(nameVarCodeCountry, code, true);
}
