#pragma once
// The eleven built-in languages (their names, two-letter codes and whether each is offered),
// and the table from a system language's English name to a country code.

#include <array>
#include <string>
#include <string_view>

class LanguageCodes {
  public:
    static constexpr int kLanguageCount = 11;

    // ---- the built-in languages, in table order -------------------------------------------
    static const std::array<std::string, kLanguageCount> listLanguage;
    static const std::array<std::string, kLanguageCount> listLangShort;
    static const std::array<bool, kLanguageCount> listSupport;
    // Index of a two-letter code in listLangShort; -1 when it is not listed.
    static int IndexOfShort(std::string_view code);

    // ---- system language to country code --------------------------------------------------
    // "English" -> "US", "German" -> "DE", ...; "Null" for a language not in the table.
    static std::string ToCountryCode(std::string_view language);
};
