#pragma once
// The player's country for the score server's country list. The device offers no location, so
// when no country is stored yet the start step stores the one of the system language (the
// table of LanguageCodes); a language outside the table leaves it unset, and requests then say
// "Null".

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class GetCountryPlayer : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "GetCountryPlayer";
    static void describe(tl::TypeBuilder<GetCountryPlayer>& type);

    // ---- state ----------------------------------------------------------------------------
    std::string nameVarCodeCountry = "CodeCountry";

    // ---- operations -----------------------------------------------------------------------
    // "English" -> "US", ...; "Null" for a language outside the table.
    static std::string ToCountryCode(std::string_view language);

  protected:
    void onStart() override;
};
