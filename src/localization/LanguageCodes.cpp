#include "localization/LanguageCodes.h"

#include <utility>

const std::array<std::string, LanguageCodes::kLanguageCount> LanguageCodes::listLanguage = {
    "English", "Русский", "Français", "Deutsche", "Español",   "Português",
    "عربى",    "日本語",  "한국어",   "中文",     "Tiếng Việt"};

const std::array<std::string, LanguageCodes::kLanguageCount> LanguageCodes::listLangShort = {
    "EN", "RU", "FR", "DE", "ES", "PT", "SA", "JP", "KR", "CN", "VN"};

const std::array<bool, LanguageCodes::kLanguageCount> LanguageCodes::listSupport = {
    true, true, true, true, true, true, true, true, true, true, true};

int LanguageCodes::IndexOfShort(std::string_view code) {
    for (int i = 0; i < kLanguageCount; ++i) {
        if (listLangShort[static_cast<size_t>(i)] == code)
            return i;
    }
    return -1;
}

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
    for (const auto& [name, code] : kCodes) {
        if (name == language)
            return std::string(code);
    }
    return "Null";
}
