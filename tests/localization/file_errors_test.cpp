#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "languages_fixture.h"
#include "platform/content/content_error.h"
#include "platform/storage/temp_dir.h"

namespace {

using nlohmann::json;

class FileErrorsTest : public LanguagesFixture {
  protected:
    static json shippedTables() {
        std::ifstream in(AllLanguages::defaultFile());
        return json::parse(in);
    }
    std::filesystem::path write(const std::string& text) {
        const std::filesystem::path file = dir.path() / "AllLanguages.json";
        std::ofstream(file) << text;
        return file;
    }

    tl::test::TempDir dir;
};

TEST_F(FileErrorsTest, BrokenTablesNameTheFieldAndLeaveTheTablesInUse) {
    const struct {
        const char* what;
        std::function<void(json&)> breakIt;
        const char* field;
    } cases[] = {
        {"a language missing in one key", [](json& d) { d["texts"]["menuTapToPlay"].erase("RU"); },
         "texts.menuTapToPlay.RU"},
        {"a key missing", [](json& d) { d["texts"].erase("shopTotal"); }, "texts.shopTotal"},
        {"an empty text", [](json& d) { d["texts"]["menuOn"]["DE"] = ""; }, "texts.menuOn.DE"},
        {"a text that is a number", [](json& d) { d["texts"]["menuOff"]["JP"] = 3; },
         "texts.menuOff.JP"},
        {"a misspelt key",
         [](json& d) { d["texts"]["menuTapToPaly"] = d["texts"]["menuTapToPlay"]; },
         "texts.menuTapToPaly"},
        {"a misspelt code", [](json& d) { d["texts"]["menuHigh"]["UK"] = "HIGH"; },
         "texts.menuHigh.UK"},
        {"a list key one entry short", [](json& d) { d["texts"]["heroInfoHero"].erase(6); },
         "texts.heroInfoHero"},
        {"a language missing in a list entry",
         [](json& d) { d["texts"]["heroInfoHoverboard"][3].erase("VN"); },
         "texts.heroInfoHoverboard[3].VN"},
        {"ten languages", [](json& d) { d["languages"].erase(10); }, "languages"},
        {"a language without a second font", [](json& d) { d["languages"][6].erase("fontB"); },
         "languages[6].fontB"},
        {"a code listed twice", [](json& d) { d["languages"][9]["code"] = "JP"; },
         "languages[9].code"},
        {"a support flag that is text", [](json& d) { d["languages"][2]["support"] = "yes"; },
         "languages[2].support"},
        {"no game name", [](json& d) { d.erase("gameName"); }, "gameName"},
    };
    const std::string englishBefore = tables().menuTapToPlay[0];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json document = shippedTables();
        c.breakIt(document);
        const std::filesystem::path file = write(document.dump());
        try {
            AllLanguages::load(file);
            ADD_FAILURE() << "the broken tables were accepted";
        } catch (const tl::ContentError& e) {
            EXPECT_EQ(e.file(), file.string());
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
        EXPECT_EQ(tables().menuTapToPlay[0], englishBefore);
    }
}

TEST_F(FileErrorsTest, UnreadableOrMalformedFilesAreContentErrors) {
    EXPECT_THROW(AllLanguages::load(dir.path() / "missing.json"), tl::ContentError);
    EXPECT_THROW(AllLanguages::load(write("{\"gameName\": ")), tl::ContentError);
    EXPECT_THROW(AllLanguages::load(write("[]")), tl::ContentError);
    std::string notUtf8 = shippedTables().dump();
    notUtf8.replace(notUtf8.find("Tap to play"), 3,
                    "\xC3"
                    "(a");
    EXPECT_THROW(AllLanguages::load(write(notUtf8)), tl::ContentError);
    EXPECT_EQ(tables().menuTapToPlay[0], "Tap to play");
}

}  // namespace
