#pragma once
// The eleven built-in languages (their names, two-letter codes and whether each is offered),
// the table from a system language's English name to a country code, and the "no name" text
// shown for a player without a name.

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

    // ---- shared texts ---------------------------------------------------------------------
    // The "no name" text in the language at `indexLanguage` (English for an index outside the
    // table).
    static std::string TopNoName(int indexLanguage);
};
