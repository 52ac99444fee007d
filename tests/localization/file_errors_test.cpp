/*
 * Feeds damaged translation files to AllLanguages::load and checks that each is refused with a
 * ContentError while the tables in use stay as they were. The inputs are made by altering a copy
 * of the shipped tables or by writing short broken texts into a temporary directory.
 */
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
    // Parsed afresh at each call, so a case can damage its copy without affecting the next.
    static json shippedTables() {
        std::ifstream in(AllLanguages::defaultFile());
        return json::parse(in);
    }
    std::filesystem::path write(const std::string& text) {
        const std::filesystem::path file = dir.path() / "AllLanguages.json";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned. Each call overwrites the same file.
        std::ofstream(file) << text;
        return file;
    }

    tl::test::TempDir dir;
};

// The faults of the translation table are in the content reader's error table (tests/content);
// here: a broken file is refused as a whole, and the tables in use stay.
TEST_F(FileErrorsTest, BrokenTablesNameTheFieldAndLeaveTheTablesInUse) {
    const struct {
        const char* what;
        std::function<void(json&)> breakIt;
        const char* field;
    } cases[] = {
        {"a language missing in one key", [](json& d) { d["texts"]["menuTapToPlay"].erase("RU"); },
         "texts.menuTapToPlay.RU"},
        {"ten languages", [](json& d) { d["languages"].erase(10); }, "languages"},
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
            // The field is a dotted path down to the missing entry, such as
            // texts.menuTapToPlay.RU.
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
        EXPECT_EQ(tables().menuTapToPlay[0], englishBefore);
    }
}

TEST_F(FileErrorsTest, UnreadableOrMalformedFilesAreContentErrors) {
    EXPECT_THROW(AllLanguages::load(dir.path() / "missing.json"), tl::ContentError);
    EXPECT_THROW(AllLanguages::load(write("{\"gameName\": ")), tl::ContentError);
    // Valid JSON, but an array where an object is expected.
    EXPECT_THROW(AllLanguages::load(write("[]")), tl::ContentError);
    std::string notUtf8 = shippedTables().dump();
    // The byte C3 opens a two-byte UTF-8 sequence and "(" cannot continue it. The damage is done
    // after dump, which itself throws on invalid UTF-8.
    notUtf8.replace(notUtf8.find("Tap to play"), 3,
                    "\xC3"
                    "(a");
    EXPECT_THROW(AllLanguages::load(write(notUtf8)), tl::ContentError);
    EXPECT_EQ(tables().menuTapToPlay[0], "Tap to play");
}

}  // namespace
