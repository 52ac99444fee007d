/*
 * Checks the loaded translation tables: their size, their language order, exact texts, mark-up,
 * and how a text is picked for the current language. Most tests read the tables that the fixture
 * loaded, either by key or by walking all entries in all languages with English as the yardstick.
 * Two tests load the file again, one after changing a value that goes into a text, the other to
 * see that references survive. The mapping of system language names to country codes needs no
 * tables and runs without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "languages_fixture.h"
#include "localization/LanguageCodes.h"

namespace {

// Indexes into every text entry, in the order of listLangShort. German (3) and Portuguese (5) have
// no constant because no test here names them.
constexpr int EN = 0, RU = 1, FR = 2, ES = 4, SA = 6, JP = 7, KR = 8, CN = 9, VN = 10;

// Counts matches that do not overlap: each search resumes just after the last match. In "a\n\nb"
// the line break is found at 1 and then at 2, which gives 2. The part must not be empty, or the
// search would stay at the same place for ever.
std::size_t countOf(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// True when no "</color>" comes before its "<color=" and every opening is closed.
bool tagsBalanced(std::string_view text) {
    int open = 0;
    // Tries both tags at every byte. The decrement stands behind the &&, so it runs only where a
    // closing tag begins. "</color><color=red>" takes the count to -1 at the first byte and fails
    // there, although its tags are equal in number.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i).starts_with("<color="))
            ++open;
        else if (text.substr(i).starts_with("</color>") && --open < 0)
            return false;
    }
    // Anything above zero here is an opening tag that was never closed.
    return open == 0;
}

using TablesTest = LanguagesFixture;

TEST_F(TablesTest, HasEveryKeyWithTheListLengthsOfItsThings) {
    // The 140 keys of the tables and five texts of the game that they do not give.
    EXPECT_EQ(AllLanguages::plainKeys().size() + AllLanguages::listKeys().size(), 145u);
    EXPECT_EQ(tables().heroInfoHero.size(), 7u);
    EXPECT_EQ(tables().heroInfoHoverboard.size(), 10u);
    EXPECT_EQ(tables().otherNameItemBonus.size(), 5u);
    EXPECT_EQ(tables().otherInfoItemBonus.size(), 5u);
    for (const auto& entry : everyEntry()) {
        // A missing translation would show up as an empty string, so each language of each entry
        // is looked at, list items included.
        for (int language = 0; language < AllLanguages::kLanguageCount; ++language)
            EXPECT_FALSE((*entry.texts)[language].empty()) << entry.name << " in " << language;
    }
}

TEST_F(TablesTest, LanguagesAreTheSavedCodesWithTheirOwnNames) {
    // The order matters as much as the spelling: a name's position is its language index, so
    // "Español" at 4 must agree with ES. The codes below run in parallel.
    const std::vector<std::string> names = {"English", "Русский",   "Français",  "Deutsche",
                                            "Español", "Português", "عربى",      "日本語",
                                            "한국어",  "中文",      "Tiếng Việt"};
    const std::vector<std::string> codes = {"EN", "RU", "FR", "DE", "ES", "PT",
                                            "SA", "JP", "KR", "CN", "VN"};
    EXPECT_EQ(tables().listLanguage, names);
    EXPECT_EQ(tables().listLangShort, codes);
    EXPECT_EQ(tables().gameName, "Tramloop 3D 2018");
    for (int i = 0; i < AllLanguages::kLanguageCount; ++i) {
        EXPECT_TRUE(tables().listSupport[i]);
        // The round trip from code to index: "JP" stands at 7 and must be found at 7.
        EXPECT_EQ(AllLanguages::IndexOfShort(codes[i]), i);
    }
    EXPECT_EQ(AllLanguages::IndexOfShort("XX"), -1);
    EXPECT_EQ(AllLanguages::IndexOfShort("en"), -1);  // the saved codes are upper case
}

TEST(LanguageCodes, SystemLanguagesMapToTheTablesOwnCountryCodes) {
    // The expected codes are the tables' own, not the ISO ones: Czech gives "HK" and Greek "JR". A
    // name that is not listed gives "Null", and so does "german", because case counts.
    const struct {
        std::string_view language;
        std::string_view code;
    } cases[] = {
        {"German", "DE"},
        {"Czech", "HK"},
        {"Greek", "JR"},
        {"Basque", "US"},
        {"ChineseTraditional", "CN"},
        {"Unknown", "Null"},
        {"Klingon", "Null"},
        {"german", "Null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageCodes::ToCountryCode(c.language), c.code) << c.language;
}

TEST_F(TablesTest, GivenTextsAreExact) {
    const AllLanguages& t = tables();
    const struct {
        // A reference into the loaded tables, not a copy, so the tables must not be loaded again
        // while the cases are in use.
        const std::string& actual;
        std::string_view expected;
    } cases[] = {
        {t.menuWaitMoment[EN], "Wait a moment..."},
        {t.menuCompititor[EN], "COMPETITOR\n(Need to reset)"},
        {t.menuNoteKeys[EN], "Watch video to get free <color=orange>KEYS</color>."},
        {t.likeAndEarn[EN], "Like and earn 1000 coins"},
        {t.playBonusContent[EN],
         "You get <color=orange>5000</color> coins and unlock the <color=green>Rerorera "
         "DO</color> for the first time play."},
        {t.playUseHoverbike[EN],
         "To use <color=lime>HOVERBIKE</color>\nTap the button with the icon"},
        {t.playBeginMove[EN], "Gorgeous moves!\n<color=lime>Let's GO!</color>"},
        {t.shopDetailHoverboard[EN],
         "If you hit an object while riding a hoverboard, your run won't end."},
        {t.shopNotEnough[EN], "Not enough coin"},
        {t.topNoName[EN], "no name"},
        {t.menuLanguage[EN], "LANGUAGE"},
        {t.menuLanguage[ES], "IDIOMA"},
        {t.menuNoteInvite[EN],
         "Send out invitations to your friends <color=green>(300 coins/ friend)</color>. The more "
         "friends you invite, the more coins you will get."},
        {t.menuInforDetail[FR], "Tramloop 3D 2018 is a fun, addicting, endless running game."},
        {t.menuInforDetail[VN],
         "Tramloop 3D 2018 rat vui. hap dan, mot the loai tro choi chay vo han."},
        {t.menuInforStart[CN], "I scored"},
        {t.menuInforStart[VN], "Toi dat duoc"},
        {t.menuInforEnd[EN], "points, in Tramloop 3D 2018, what about you?"},
        {t.menuInforEnd[VN], "diem, trong tro choi Tramloop 3D 2018, con ban thi sao?"},
        {t.menuMessageInvite[SA], "Come play this great game!"},
        {t.menuTitleInvite[KR], "INVITE FRIENDS"},
        {t.notifiTitle[JP], "Tramloop 3D 2018"},
        {t.heroInfoHero[5][RU], " Rock Star"},
        {t.heroInfoHoverboard[0][EN],
         "Tourister 2000\nLength: 75 cm\nWidth: 24 cm\nWeight: 2.0 kg"},
        {t.otherNameItemBonus[4][EN], "SCOREBOOSTER"},
        {t.otherInfoItemBonus[2][EN], "Double-click to use when you are running."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST_F(TablesTest, EveryLanguageKeepsTheMarkUpAndLineBreaks) {
    for (const auto& entry : everyEntry()) {
        // English sets the numbers that the other languages must match; comparing it with itself
        // passes, but its tags and braces are still checked below.
        const std::string& english = (*entry.texts)[EN];
        for (int language = 0; language < AllLanguages::kLanguageCount; ++language) {
            const std::string& text = (*entry.texts)[language];
            SCOPED_TRACE(entry.name + " in " + tables().listLangShort[language] + ": " + text);
            // Only the number of tags is compared, so a translation that used another colour would
            // still pass.
            EXPECT_EQ(countOf(text, "<color="), countOf(english, "<color="));
            EXPECT_EQ(countOf(text, "</color>"), countOf(english, "</color>"));
            EXPECT_EQ(countOf(text, "\n"), countOf(english, "\n"));
            EXPECT_TRUE(tagsBalanced(text));
            EXPECT_EQ(text.find('{'), std::string::npos) << "a placeholder was left unfilled";
        }
    }
}

TEST_F(TablesTest, WinXTimesKeepsItsPlaceholderInEveryLanguage) {
    // Here the question mark stands for the number of wins, so a translation must have exactly one
    // and cannot use another as punctuation.
    for (const std::string& text : tables().playWinXTimes)
        EXPECT_EQ(countOf(text, "?"), 1u) << text;
}

TEST_F(TablesTest, InvitationNoteCarriesTheRewardReadWhenTheTablesAreBuilt) {
    // The reward is written into the note during loading, so the new value has to be set before
    // load; set afterwards, the note would still say 300.
    Modules::coinBonusInvite = 450;
    AllLanguages::load(AllLanguages::defaultFile());
    for (int language = 0; language < AllLanguages::kLanguageCount; ++language) {
        const std::string& note = tables().menuNoteInvite[language];
        EXPECT_NE(note.find("450"), std::string::npos) << note;
        // The old amount must be gone as well, or a language with a fixed 300 in its text would go
        // unnoticed.
        EXPECT_EQ(note.find("300"), std::string::npos) << note;
    }
}

TEST_F(TablesTest, TextFollowsTheCurrentLanguageAndFallsBackToEnglish) {
    Modules::indexLanguage = ES;
    EXPECT_EQ(AllLanguages::Text(tables().menuLanguage), "IDIOMA");
    // One below the first index, the first one past the last, and one far outside; each must give
    // the English text.
    for (const int outside : {-1, AllLanguages::kLanguageCount, 99}) {
        Modules::indexLanguage = outside;
        EXPECT_EQ(AllLanguages::Text(tables().menuLanguage), "LANGUAGE") << outside;
    }
}

TEST_F(TablesTest, ReadingAgainKeepsEarlierReferencesValid) {
    const AllLanguages& before = AllLanguages::get();
    AllLanguages::load(AllLanguages::defaultFile());
    // The same address means that load refills the one object instead of replacing it, so code may
    // hold a reference across a reload.
    EXPECT_EQ(&before, &AllLanguages::get());
    EXPECT_EQ(before.menuTapToPlay[0], "Tap to play");
}

}  // namespace
