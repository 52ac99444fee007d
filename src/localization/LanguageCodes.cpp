/*
 * Maps a system language's English name to a country code by a linear search through a constant
 * table. The result is a new string, so callers hold nothing that points into the table.
 */
#include "localization/LanguageCodes.h"

#include <utility>

std::string LanguageCodes::ToCountryCode(std::string_view language) {
    // The codes are the score server's own, odd ones included (Czech "HK", Greek "JR", ...).
    static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
        {"Afrikaans", "ZA"},
        {"Arabic", "SA"},
        {"Basque", "US"},
        {"Belarusian", "BY"},
        {"Bulgarian", "BJ"},
        {"Catalan", "ES"},
        {"Chinese", "CN"},
        {"Czech", "HK"},
        {"Danish", "DK"},
        {"Dutch", "BE"},
        {"English", "US"},
        {"Estonian", "EE"},
        {"Faroese", "FU"},
        {"Finnish", "FI"},
        {"French", "FR"},
        {"German", "DE"},
        {"Greek", "JR"},
        {"Hebrew", "IL"},
        {"Hungarian", "HU"},
        {"Icelandic", "IS"},
        {"Indonesian", "ID"},
        {"Italian", "IT"},
        {"Japanese", "JP"},
        {"Korean", "KR"},
        {"Latvian", "LV"},
        {"Lithuanian", "LT"},
        {"Norwegian", "NO"},
        {"Polish", "PL"},
        {"Portuguese", "PT"},
        {"Romanian", "RO"},
        {"Russian", "RU"},
        {"SerboCroatian", "SP"},
        {"Slovak", "SK"},
        {"Slovenian", "SI"},
        {"Spanish", "ES"},
        {"Swedish", "SE"},
        {"Thai", "TH"},
        {"Turkish", "TR"},
        {"Ukrainian", "UA"},
        {"Vietnamese", "VN"},
        {"ChineseSimplified", "CN"},
        {"ChineseTraditional", "CN"},
        {"Unknown", "Null"},
    };
    // The comparison is exact, case included: "German" gives "DE", while "german" runs through the
    // whole table and falls out of the loop.
    for (const auto& [name, code] : kCodes) {
        if (name == language)
            return std::string(code);
    }
    // This is the four-letter text "Null", not an empty string, and the "Unknown" row gives the
    // same; GetCountryPlayer compares with it before storing a country.
    return "Null";
}
