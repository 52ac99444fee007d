#include "localization/AllLanguagesReader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "platform/scene/content_error.h"

namespace {

using nlohmann::json;

// One JSON value of the file with its field path, for errors that name where they happened.
class Field {
  public:
    Field(const json& value, const std::string& file, std::string path)
        : value_(value), file_(file), path_(std::move(path)) {}

    [[noreturn]] void fail(const std::string& problem) const {
        throw tl::ContentError(file_, path_, problem);
    }

    Field member(std::string_view key) const {
        requireObject();
        const auto it = value_.find(key);
        const std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
        if (it == value_.end())
            throw tl::ContentError(file_, path, "missing");
        return Field(*it, file_, path);
    }

    Field element(std::size_t index) const {
        return Field(value_[index], file_, path_ + "[" + std::to_string(index) + "]");
    }

    // Fails on a member not in `known` (a misspelt key or language code, usually).
    void rejectUnknown(const std::set<std::string, std::less<>>& known) const {
        requireObject();
        for (const auto& [name, ignored] : value_.items()) {
            if (!known.contains(name))
                member(name).fail("is not a known name");
        }
    }

    std::size_t listOf(std::size_t count) const {
        if (!value_.is_array() || value_.size() != count)
            fail("must be a list of " + std::to_string(count) + " entries");
        return count;
    }

    std::string text() const {
        if (!value_.is_string())
            fail("must be text");
        std::string result = value_.get<std::string>();
        if (result.empty())
            fail("is empty");
        return result;
    }

    bool flag() const {
        if (!value_.is_boolean())
            fail("must be true or false");
        return value_.get<bool>();
    }

  private:
    void requireObject() const {
        if (!value_.is_object())
            fail("must be an object");
    }

    const json& value_;
    const std::string& file_;
    std::string path_;
};

void replaceAll(std::string& text, std::string_view name, const std::string& value) {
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

void readLanguages(const Field& list, AllLanguages& tables) {
    std::set<std::string, std::less<>> codes;
    for (std::size_t i = 0; i < list.listOf(AllLanguages::kLanguageCount); ++i) {
        const Field language = list.element(i);
        language.rejectUnknown({"name", "code", "support", "fontA", "fontB"});
        const Field code = language.member("code");
        std::string codeText = code.text();
        if (codeText.size() != 2)
            code.fail("must be a two-letter code");
        if (!codes.insert(codeText).second)
            code.fail("\"" + codeText + "\" is listed twice");
        tables.listLanguage.push_back(language.member("name").text());
        tables.listLangShort.push_back(std::move(codeText));
        tables.listSupport.push_back(language.member("support").flag());
        tables.listFontLangA.push_back(language.member("fontA").text());
        tables.listFontLangB.push_back(language.member("fontB").text());
    }
}

AllLanguages::Texts readTexts(const Field& entry, const AllLanguages& tables,
                              const Placeholders& placeholders) {
    entry.rejectUnknown({tables.listLangShort.begin(), tables.listLangShort.end()});
    AllLanguages::Texts texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = placeholders.fill(entry.member(tables.listLangShort[i]).text());
    return texts;
}

void readKeys(const Field& keys, AllLanguages& tables, const Placeholders& placeholders) {
    std::set<std::string, std::less<>> known;
    for (const AllLanguages::PlainKey& key : AllLanguages::plainKeys()) {
        known.emplace(key.name);
        tables.*key.member = readTexts(keys.member(key.name), tables, placeholders);
    }
    for (const AllLanguages::ListKey& key : AllLanguages::listKeys()) {
        known.emplace(key.name);
        const Field list = keys.member(key.name);
        AllLanguages::TextList& entries = tables.*key.member;
        for (std::size_t i = 0; i < list.listOf(key.count); ++i)
            entries.push_back(readTexts(list.element(i), tables, placeholders));
    }
    keys.rejectUnknown(known);
}

}  // namespace

AllLanguages readAllLanguages(const std::filesystem::path& file, int coinBonusInvite) {
    const std::string fileName = file.string();
    std::ifstream in(file);
    if (!in)
        throw tl::ContentError(fileName, "", "cannot be read");
    json document;
    try {
        document = json::parse(in);
    } catch (const json::parse_error& e) {
        throw tl::ContentError(fileName, "", std::string("is not valid JSON: ") + e.what());
    }

    const Field root(document, fileName, "");
    root.rejectUnknown({"gameName", "languages", "texts"});
    AllLanguages tables;
    tables.gameName = root.member("gameName").text();
    readLanguages(root.member("languages"), tables);
    readKeys(root.member("texts"), tables,
             Placeholders{tables.gameName, std::to_string(coinBonusInvite)});
    return tables;
}
