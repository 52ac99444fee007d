#pragma once
// The game's languages as the state block needs them: which languages there are and which are
// offered, their two-letter codes, the device's language, and the few texts the block writes
// itself (the player without a name, the share line).
//
// The translation tables build on the state block (the current language is its indexLanguage),
// so the block does not read them: they hand an implementation over when they register. Until
// then there is one language, English, offered, and the texts are empty.

#include <memory>
#include <string>
#include <string_view>

// The texts of the translation tables the state block writes.
enum class ModulesText { noName, shareDetail, shareStart, shareEnd };

class ModulesLanguages {
  public:
    virtual ~ModulesLanguages() = default;

    // Index of a two-letter code in the tables; -1 when it is not listed.
    virtual int IndexOfCode(std::string_view code) const = 0;
    // The two-letter code of language `index`; the first language's for an index not listed.
    virtual std::string CodeOf(int index) const = 0;
    // Whether language `index` is listed and offered.
    virtual bool Supported(int index) const = 0;
    // The two-letter code of the device's system language; none ("Null") when it has no code.
    virtual std::string DeviceLanguageCode() const = 0;
    // `text` in the current language.
    virtual std::string Text(ModulesText text) const = 0;

    static const ModulesLanguages& current();
    // Installs `languages`; nullptr goes back to English alone.
    static void setCurrent(std::unique_ptr<ModulesLanguages> languages);
};
