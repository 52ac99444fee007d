/*
 * Keeps the one language table that the whole program shares, reached through current() and
 * replaced through setCurrent(). An English-only table fills the place from the first use, so
 * current() has an object to return.
 */
#include "core/ModulesLanguages.h"

namespace {

// English alone, before the translation tables register.
class EnglishAlone : public ModulesLanguages {
  public:
    int IndexOfCode(std::string_view code) const override { return code == "EN" ? 0 : -1; }
    std::string CodeOf(int) const override { return "EN"; }
    bool Supported(int index) const override { return index == 0; }
    std::string DeviceLanguageCode() const override { return "Null"; }
    std::string Text(ModulesText) const override { return ""; }
};

std::unique_ptr<ModulesLanguages>& installed() {
    static std::unique_ptr<ModulesLanguages> languages = std::make_unique<EnglishAlone>();
    return languages;
}

}  // namespace

const ModulesLanguages& ModulesLanguages::current() {
    return *installed();
}

// Replacing the table destroys the old one, so a reference kept from current() must not outlive
// this call.
void ModulesLanguages::setCurrent(std::unique_ptr<ModulesLanguages> languages) {
    installed() = languages ? std::move(languages) : std::make_unique<EnglishAlone>();
}
