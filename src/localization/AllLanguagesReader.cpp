/*
 * Turns a content document into filled AllLanguages tables, checking its shape on the way. The
 * language list is read first, because its codes are the field names each text entry must then
 * have. The game name also comes before the texts, since it is one of the two values put into
 * their placeholders. Everything goes into a local object that is returned at the end, so a fault
 * midway hands the caller nothing half filled.
 */
#include "localization/AllLanguagesReader.h"

#include <set>
#include <string_view>
#include <vector>

#include "platform/content/content_file.h"

namespace {

using tl::ContentNode;

void replaceAll(std::string& text, std::string_view name, const std::string& value) {
    // The search resumes behind the inserted value, so a value that contains the name itself is
    // not expanded again and the loop ends.
    for (std::size_t at = text.find(name); at != std::string::npos;
         at = text.find(name, at + value.size())) {
        text.replace(at, name.size(), value);
    }
}

struct Placeholders {
    std::string gameName;
    std::string coinBonusInvite;

    std::string fill(std::string text) const {
        replaceAll(text, "{gameName}", gameName);
        replaceAll(text, "{coinBonusInvite}", coinBonusInvite);
        return text;
    }
};

void readLanguages(const ContentNode& list, AllLanguages& tables) {
    std::set<std::string, std::less<>> codes;
    for (const ContentNode& language :
         list.items(AllLanguages::kLanguageCount, AllLanguages::kLanguageCount)) {
        language.allowFields({"name", "code", "support", "fontA", "fontB"});
        const ContentNode code = language["code"];
        std::string codeText = code.name();
        if (codeText.size() != 2)
            code.expected("a two-letter code");
        // insert reports false for a code already seen; two languages with one code would read the
        // same field of each text entry.
        if (!codes.insert(codeText).second)
            code.expected("a code of its own, listed once");
        // The five lists grow together, one entry per language, so one index means the same
        // language in all of them.
        tables.listLanguage.push_back(language["name"].name());
        tables.listLangShort.push_back(std::move(codeText));
        tables.listSupport.push_back(language["support"].flag());
        tables.listFontLangA.push_back(language["fontA"].name());
        tables.listFontLangB.push_back(language["fontB"].name());
    }
}

AllLanguages::Texts readTexts(const ContentNode& entry, const std::vector<std::string_view>& codes,
                              const Placeholders& placeholders) {
    entry.allowFields(codes);
    AllLanguages::Texts texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = placeholders.fill(entry[codes[i]].name());
    return texts;
}

void readKeys(const ContentNode& keys, AllLanguages& tables, const Placeholders& placeholders) {
    // These views point into the strings of listLangShort, so that list must not change while the
    // keys are read.
    const std::vector<std::string_view> codes(tables.listLangShort.begin(),
                                              tables.listLangShort.end());
    std::vector<std::string_view> known;
    for (const AllLanguages::PlainKey& key : AllLanguages::plainKeys()) {
        known.push_back(key.name);
        tables.*key.member = readTexts(keys[key.name], codes, placeholders);
    }
    for (const AllLanguages::ListKey& key : AllLanguages::listKeys()) {
        known.push_back(key.name);
        AllLanguages::TextList& entries = tables.*key.member;
        for (const ContentNode& entry : keys[key.name].items(key.count, key.count))
            entries.push_back(readTexts(entry, codes, placeholders));
    }
    // Unknown names can be refused only now that both loops have filled the known list, so a fault
    // inside a known key shows up first.
    keys.allowFields(known);
}

}  // namespace

AllLanguages readAllLanguages(const tl::ContentDocument& document, int coinBonusInvite) {
    const ContentNode root = document.root();
    root.allowFields({"gameName", "languages", "texts"});
    AllLanguages tables;
    tables.gameName = root["gameName"].name();
    readLanguages(root["languages"], tables);
    readKeys(root["texts"], tables, Placeholders{tables.gameName, std::to_string(coinBonusInvite)});
    return tables;
}

AllLanguages readAllLanguages(const std::filesystem::path& file, int coinBonusInvite) {
    return readAllLanguages(tl::readContentFile(file), coinBonusInvite);
}
