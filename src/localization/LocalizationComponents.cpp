/*
 * Connects the state block to the translation tables through the ModulesLanguages interface.
 * Registration hands over one adapter object, which holds no data itself and asks AllLanguages at
 * each call, so tables loaded again later are seen without registering again.
 */
#include "localization/LocalizationComponents.h"

#include <memory>

#include "core/ModulesLanguages.h"
#include "localization/AllLanguages.h"
#include "localization/LanguageCodes.h"
#include "platform/device/device.h"

namespace {

// The state block's languages, read from the tables in use at each call.
class TranslationTables : public ModulesLanguages {
  public:
    int IndexOfCode(std::string_view code) const override {
        return AllLanguages::IndexOfShort(code);
    }
    std::string CodeOf(int index) const override {
        const std::vector<std::string>& codes = AllLanguages::get().listLangShort;
        if (codes.empty())
            return "";
        // An index outside the list takes the first language's code: with 11 codes, both -1 and 11
        // give entry 0.
        const bool listed = index >= 0 && index < static_cast<int>(codes.size());
        return codes[static_cast<size_t>(listed ? index : 0)];
    }
    // Unlike CodeOf, an index outside the list does not fall back to the first language but counts
    // as not supported.
    bool Supported(int index) const override {
        const std::vector<bool>& support = AllLanguages::get().listSupport;
        return index >= 0 && index < static_cast<int>(support.size()) &&
               support[static_cast<size_t>(index)];
    }
    // The code comes from the country table, so "English" gives "US" and a language without a row
    // gives "Null".
    std::string DeviceLanguageCode() const override {
        return LanguageCodes::ToCountryCode(tl::Device::systemLanguage());
    }
    std::string Text(ModulesText text) const override {
        const AllLanguages& tables = AllLanguages::get();
        switch (text) {
            case ModulesText::noName:
                return AllLanguages::Text(tables.topNoName);
            case ModulesText::shareDetail:
                return AllLanguages::Text(tables.menuInforDetail);
            case ModulesText::shareStart:
                return AllLanguages::Text(tables.menuInforStart);
            case ModulesText::shareEnd:
                return AllLanguages::Text(tables.menuInforEnd);
        }
        // Reached only by a value that none of the four cases names.
        return "";
    }
};

}  // namespace

void registerLocalizationComponents() {
    ModulesLanguages::setCurrent(std::make_unique<TranslationTables>());
}
