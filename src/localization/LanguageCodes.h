#pragma once
// The table from a system language's English name to a country code (the languages themselves,
// with their two-letter codes, are in the translation tables, AllLanguages).

#include <string>
#include <string_view>

class LanguageCodes {
  public:
    // "English" -> "US", "German" -> "DE", ...; "Null" for a language not in the table.
    static std::string ToCountryCode(std::string_view language);
};
