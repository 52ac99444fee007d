#include "localization/AllLanguages.h"

#include <algorithm>
#include <cstdlib>

#include "core/Modules.h"
#include "localization/AllLanguagesReader.h"
#include "tramloop_source_dir.h"

namespace {

// The tables in use, one object for the whole process so that references to it stay valid when
// the tables are read again. Filled on first use, so that the invitation note reads the state
// block's reward after the block exists.
struct TablesInUse {
    AllLanguages tables;
    bool loaded = false;
};

TablesInUse& tablesInUse() {
    static TablesInUse inUse;
    return inUse;
}

AllLanguages& mutableTables() {
    TablesInUse& inUse = tablesInUse();
    if (!inUse.loaded)
        AllLanguages::load(AllLanguages::defaultFile());
    return inUse.tables;
}

const std::string& fontOf(const std::vector<std::string>& fonts, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= fonts.size())
        return AllLanguages::kDefaultFont;
    return fonts[static_cast<std::size_t>(index)];
}

}  // namespace

const std::string AllLanguages::kDefaultFont = "NotoSans-Regular";

void AllLanguages::load(const std::filesystem::path& file) {
    // Read completely before replacing, so a bad file leaves the tables in use as they were.
    AllLanguages tables = readAllLanguages(file, Modules::coinBonusInvite);
    tablesInUse().tables = std::move(tables);
    tablesInUse().loaded = true;
}

const AllLanguages& AllLanguages::get() {
    return mutableTables();
}

std::filesystem::path AllLanguages::defaultFile() {
    const char* fromEnvironment = std::getenv("TRAMLOOP_CONTENT");
    const std::filesystem::path content =
        fromEnvironment && *fromEnvironment
            ? std::filesystem::path(fromEnvironment)
            : std::filesystem::path(TRAMLOOP_SOURCE_DIR) / "content";
    return content / "texts" / "AllLanguages.json";
}

void AllLanguages::SetResources(std::vector<Picture> icons, std::vector<std::string> fontsA,
                                std::vector<std::string> fontsB) {
    AllLanguages& tables = mutableTables();
    tables.listIconLang = std::move(icons);
    tables.listFontLangA = std::move(fontsA);
    tables.listFontLangB = std::move(fontsB);
}

const std::string& AllLanguages::Text(const Texts& entry) {
    const int index = Modules::indexLanguage;
    if (index < 0 || index >= kLanguageCount)
        return entry[0];
    return entry[static_cast<std::size_t>(index)];
}

const std::string& AllLanguages::FontA(int index) {
    return fontOf(get().listFontLangA, index);
}

const std::string& AllLanguages::FontB(int index) {
    return fontOf(get().listFontLangB, index);
}

int AllLanguages::IndexOfShort(std::string_view code) {
    const std::vector<std::string>& codes = get().listLangShort;
    const auto found = std::find(codes.begin(), codes.end(), code);
    return found == codes.end() ? -1 : static_cast<int>(found - codes.begin());
}
