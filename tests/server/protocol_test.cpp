// The score protocol against the real server, on each backend: posts and the three lists, the
// best-score and race-counter rules, the limit, the field checks and the daily goals.

#include <gtest/gtest.h>

#include <algorithm>

#include "server/support/server_fixture.h"

namespace tl::test {
namespace {

// The world and country lists rank by best score, the country list needing a `country` field as
// well. The multiplayer list ranks by race counters.
constexpr const char* kWorld = "GetScoreTL.php";
constexpr const char* kCountry = "GetScoreCountryTL.php";
constexpr const char* kMultiplayer = "GetDataMultiplayerTL.php";

using ScoreProtocol = ServerFixture;

// SetUp gives every test a server and a database of its own, so the lists start empty and the ids
// can be reused from test to test.
TEST_P(ScoreProtocol, PostsFillTheThreeListsHighestFirst) {
    // An empty list is answered with the text "null", not with an empty body.
    for (const char* script : {kWorld, kMultiplayer})
        EXPECT_EQ(List(script).body, "null") << script;
    EXPECT_EQ(List(kCountry, {{"country", "US"}}).body, "null");

    // The players are posted out of score order, so a list in order of arrival would fail. Bob's
    // avatar holds "?" and "&", which must come through the form encoding unchanged. Cem has no
    // race counter, while Bob has a single loss, which is enough to be listed as a racer with 0
    // wins.
    const Player players[] = {
        {.idUser = "a", .name = "Ann", .score = "5000", .country = "US", .win = "2"},
        {.idUser = "b",
         .name = "Bob",
         .avatar = "https://pics.example/b?g&width=128",
         .score = "9000",
         .country = "US",
         .lose = "1"},
        {.idUser = "c", .name = "Cem", .score = "7000", .country = "DE"},
    };
    for (const Player& p : players) {
        const HttpAnswer answer = Post(p);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, "Done");  // exactly: no line feed after it
    }

    // A row is name;avatar;score, with "Null" for a missing avatar. Rows are joined by line feeds
    // and none follows the last one, so whole bodies can be compared.
    EXPECT_EQ(List(kWorld).body,
              "Bob;https://pics.example/b?g&width=128;9000\nCem;Null;7000\nAnn;Null;5000");
    EXPECT_EQ(List(kCountry, {{"country", "US"}}).body,
              "Bob;https://pics.example/b?g&width=128;9000\nAnn;Null;5000");
    EXPECT_EQ(List(kCountry, {{"country", "DE"}}).body, "Cem;Null;7000");
    // A country without players answers like an empty table, not with an error.
    EXPECT_EQ(List(kCountry, {{"country", "FR"}}).body, "null");
    // Only players who raced online, by races won.
    EXPECT_EQ(List(kMultiplayer).body, "Ann;Null;2\nBob;https://pics.example/b?g&width=128;0");
}

TEST_P(ScoreProtocol, TheBestScoreStaysWhileNameAvatarAndCountryFollowTheLatestPost) {
    ASSERT_EQ(Post({.idUser = "a", .name = "Ann", .score = "5000", .country = "US"}).body, "Done");
    // A reinstalled game posts its starting best: the stored best stays.
    ASSERT_EQ(Post({.idUser = "a",
                    .name = "Anna",
                    .avatar = "http://pics/a.png",
                    .score = "100",
                    .country = "DE"})
                  .body,
              "Done");
    EXPECT_EQ(List(kWorld).body, "Anna;http://pics/a.png;5000");
    // The player has one row that moves with the country: it leaves the US list and enters the DE
    // list with the old best of 5000, not the 100 just posted.
    EXPECT_EQ(List(kCountry, {{"country", "US"}}).body, "null");
    EXPECT_EQ(List(kCountry, {{"country", "DE"}}).body, "Anna;http://pics/a.png;5000");

    // On equal scores who reached it first ranks higher, whatever the order of the ids.
    ASSERT_EQ(Post({.idUser = "z", .name = "Zed", .score = "6000"}).body, "Done");
    // Zed is posted before Bea although "z" sorts after "b", so a tie broken by id would give the
    // opposite order.
    ASSERT_EQ(Post({.idUser = "b", .name = "Bea", .score = "6000"}).body, "Done");
    EXPECT_EQ(List(kWorld).body, "Zed;Null;6000\nBea;Null;6000\nAnna;http://pics/a.png;5000");
}

// "Done" is answered once the post is committed: a server killed right after keeps it, even
// before its log was folded into the database file.
TEST_P(ScoreProtocol, AcknowledgedPostsSurviveAKilledServer) {
    // Twenty players K0 to K19 get the scores 100 to 119, so the expected order after the restart
    // is known exactly.
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(Post({.idUser = "k" + std::to_string(i),
                        .name = "K" + std::to_string(i),
                        .score = std::to_string(100 + i)})
                      .body,
                  "Done");
    }
    // SIGKILL cannot be caught, so the server gets no chance to flush or close anything. The
    // result 128 + 9 = 137 also proves that it was still running and did not exit by itself
    // before.
    ASSERT_EQ(server->stop(SIGKILL), 128 + SIGKILL);
    // Restart opens the same database again, so whatever is listed now was read back from storage.
    Restart({});
    const std::string world = List(kWorld, {{"limit", "100"}}).body;
    // Twenty rows have nineteen line feeds between them.
    EXPECT_EQ(std::count(world.begin(), world.end(), '\n'), 19) << world;
    EXPECT_TRUE(world.starts_with("K19;Null;119\nK18;Null;118\n")) << world;
}

// A post carries the races since the last post, not the totals, so the server has to add them up.
// Cem's three fails count as having raced, which puts him in the list with 0 wins, while Dan stays
// out of it.
TEST_P(ScoreProtocol, RaceCountersAreAddedToTheTotals) {
    ASSERT_EQ(Post({.idUser = "a", .name = "Ann", .win = "1", .lose = "1"}).body, "Done");
    ASSERT_EQ(Post({.idUser = "b", .name = "Bob", .win = "2"}).body, "Done");
    ASSERT_EQ(Post({.idUser = "c", .name = "Cem", .fail = "3"}).body, "Done");
    ASSERT_EQ(Post({.idUser = "d", .name = "Dan"}).body, "Done");  // never raced
    EXPECT_EQ(List(kMultiplayer).body, "Bob;Null;2\nAnn;Null;1\nCem;Null;0");

    ASSERT_EQ(Post({.idUser = "a", .name = "Ann", .win = "2"}).body, "Done");
    // Ann 3 wins 1 loss; Bob 2 wins; on equal wins fewer losses, then fewer fails, rank first.
    ASSERT_EQ(Post({.idUser = "e", .name = "Eve", .win = "3", .fail = "1"}).body, "Done");
    // Ann now has 1 + 2 = 3 wins and 1 loss, Eve 3 wins, no loss and 1 fail. Losses are compared
    // before fails, so Eve ranks first although she posted later.
    EXPECT_EQ(List(kMultiplayer).body, "Eve;Null;3\nAnn;Null;3\nBob;Null;2\nCem;Null;0");
}

// The stores skip the write of a post that changes nothing: each of these changes one thing,
// and each must still be stored.
TEST_P(ScoreProtocol, APostThatChangesOnlyOneThingIsStored) {
    // The starting row for all the changes below, which keep the id "a" and so work on the same
    // player.
    const Player first{.idUser = "a", .name = "Ann", .score = "5000", .country = "US"};
    ASSERT_EQ(Post(first).body, "Done");
    ASSERT_EQ(Post(first).body, "Done");  // the same post again changes nothing
    struct Change {
        const char* what;
        Player post;
        const char* countryList;  // of the post's country
        const char* multiplayer;
    };
    const std::string pic = "http://pics/a.png";
    // The order matters: each post repeats what the earlier ones changed and alters one more
    // thing, so the expected rows build on each other. Put in another order, a post would change
    // several fields at once and no longer show that the single change is noticed.
    const std::vector<Change> changes = {
        {"name",
         {.idUser = "a", .name = "Anna", .score = "5000", .country = "US"},
         "Anna;Null;5000",
         "null"},
        {"avatar",
         {.idUser = "a", .name = "Anna", .avatar = pic, .score = "5000", .country = "US"},
         "Anna;http://pics/a.png;5000",
         "null"},
        {"country",
         {.idUser = "a", .name = "Anna", .avatar = pic, .score = "5000", .country = "DE"},
         "Anna;http://pics/a.png;5000",
         "null"},
        {"a race at the same score",
         {.idUser = "a",
          .name = "Anna",
          .avatar = pic,
          .score = "5000",
          .country = "DE",
          .fail = "1"},
         "Anna;http://pics/a.png;5000",
         "Anna;http://pics/a.png;0"},
        {"a best one higher",
         {.idUser = "a", .name = "Anna", .avatar = pic, .score = "5001", .country = "DE"},
         "Anna;http://pics/a.png;5001",
         "Anna;http://pics/a.png;0"},
    };
    for (const Change& change : changes) {
        ASSERT_EQ(Post(change.post).body, "Done") << change.what;
        // The country list shows name, avatar and best score, and asking for the post's own
        // country also shows a changed country. A skipped write would leave the previous row here.
        EXPECT_EQ(List(kCountry, {{"country", change.post.country}}).body, change.countryList)
            << change.what;
        // A race at an unchanged score is visible only in this list. Its row has 0 wins because
        // the race was a fail, and it stays after the last post, which adds no race.
        EXPECT_EQ(List(kMultiplayer).body, change.multiplayer) << change.what;
    }
    // The move to DE took the row out of the old country's list for good.
    EXPECT_EQ(List(kCountry, {{"country", "US"}}).body, "null");
}

// There are 105 players because the upper bound of 100 can only be seen with more rows than that.
// Their scores run from 1000 to 1104, so P104 is the best.
TEST_P(ScoreProtocol, TheLimitIsThirtyByDefaultAndHeldBetweenOneAndAHundred) {
    for (int i = 0; i < 105; ++i) {
        ASSERT_EQ(Post({.idUser = "p" + std::to_string(i),
                        .name = "P" + std::to_string(i),
                        .score = std::to_string(1000 + i)})
                      .body,
                  "Done");
    }
    auto rows = [&](std::vector<std::pair<std::string, std::string>> extra) {
        const std::string body = List(kWorld, std::move(extra)).body;
        // No line feed follows the last row, so the rows are one more than the line feeds: 29 of
        // them mean 30 rows.
        return std::count(body.begin(), body.end(), '\n') + 1;
    };
    EXPECT_EQ(rows({}), 30);
    EXPECT_EQ(rows({{"limit", "30"}}), 30);
    EXPECT_EQ(rows({{"limit", "1"}}), 1);
    // A number outside the range is moved to the nearest bound instead of being refused: 0 becomes
    // 1 and 100000 becomes 100.
    EXPECT_EQ(rows({{"limit", "0"}}), 1);
    EXPECT_EQ(rows({{"limit", "100000"}}), 100);
    EXPECT_EQ(List(kWorld, {{"limit", "1"}}).body, "P104;Null;1104");
    // Anything but plain digits is refused, not adjusted. "-1" therefore answers 400 although 0 is
    // accepted, and an empty limit is not the same as leaving the field out, which gives 30.
    for (const char* bad : {"-1", "1e3", "", "30 ", "ten"})
        EXPECT_EQ(List(kWorld, {{"limit", bad}}).status, 400) << bad;
}

// Every case breaks one rule in an otherwise acceptable post, so a refusal can be traced to that
// rule. Most use the id "a", the same as the good post at the end.
TEST_P(ScoreProtocol, RefusedPostsStoreNothingAndNeverAnswerDone) {
    const Player good{.idUser = "a", .name = "Ann", .score = "5000"};
    // The bodies are built here because Post() sends a fixed table name and every field exactly
    // once. The last four are written by hand since formBody would encode the very thing they
    // test: "%2" would go out as "%252" and arrive as a valid name.
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"wrong table", formBody({{"table", "players"},
                                  {"idUser", "a"},
                                  {"name", "A"},
                                  {"score", "1"},
                                  {"win", "0"},
                                  {"lose", "0"},
                                  {"fail", "0"}})},
        {"no id", formBody({{"table", "useTramloop"},
                            {"name", "A"},
                            {"score", "1"},
                            {"win", "0"},
                            {"lose", "0"},
                            {"fail", "0"}})},
        {"id with a quote", formBody({{"table", "useTramloop"},
                                      {"idUser", "a'--"},
                                      {"name", "A"},
                                      {"score", "1"},
                                      {"win", "0"},
                                      {"lose", "0"},
                                      {"fail", "0"}})},
        {"id too long", formBody({{"table", "useTramloop"},
                                  {"idUser", std::string(129, 'a')},
                                  {"name", "A"},
                                  {"score", "1"},
                                  {"win", "0"},
                                  {"lose", "0"},
                                  {"fail", "0"}})},
        {"negative score", formBody({{"table", "useTramloop"},
                                     {"idUser", "a"},
                                     {"name", "A"},
                                     {"score", "-5"},
                                     {"win", "0"},
                                     {"lose", "0"},
                                     {"fail", "0"}})},
        {"score past 2^31-1", formBody({{"table", "useTramloop"},
                                        {"idUser", "a"},
                                        {"name", "A"},
                                        {"score", "2147483648"},
                                        {"win", "0"},
                                        {"lose", "0"},
                                        {"fail", "0"}})},
        {"score with CR", formBody({{"table", "useTramloop"},
                                    {"idUser", "a"},
                                    {"name", "A"},
                                    {"score", "500\r"},
                                    {"win", "0"},
                                    {"lose", "0"},
                                    {"fail", "0"}})},
        {"fractional score", formBody({{"table", "useTramloop"},
                                       {"idUser", "a"},
                                       {"name", "A"},
                                       {"score", "12.5"},
                                       {"win", "0"},
                                       {"lose", "0"},
                                       {"fail", "0"}})},
        {"1001 wins", formBody({{"table", "useTramloop"},
                                {"idUser", "a"},
                                {"name", "A"},
                                {"score", "1"},
                                {"win", "1001"},
                                {"lose", "0"},
                                {"fail", "0"}})},
        {"no fail", formBody({{"table", "useTramloop"},
                              {"idUser", "a"},
                              {"name", "A"},
                              {"score", "1"},
                              {"win", "0"},
                              {"lose", "0"}})},
        {"no name", formBody({{"table", "useTramloop"},
                              {"idUser", "a"},
                              {"score", "1"},
                              {"win", "0"},
                              {"lose", "0"},
                              {"fail", "0"}})},
        {"broken escape", "table=useTramloop&idUser=a&name=A%2&score=1&win=0&lose=0&fail=0"},
        {"invalid UTF-8", "table=useTramloop&idUser=a&name=%FF%FE&score=1&win=0&lose=0&fail=0"},
        {"a field twice", "table=useTramloop&idUser=a&idUser=b&name=A&score=1&win=0&lose=0&fail=0"},
        {"score injected into the name",
         "table=useTramloop&idUser=a&name=A&score=99999&score=1&win=0&lose=0&fail=0"},
    };
    for (const auto& c : cases) {
        // Posted past the fixture's Post() so the body reaches the server byte for byte.
        const HttpAnswer answer = server->post("PostScoreTL.php", c.body);
        EXPECT_EQ(answer.status, 400) << c.what;
        // The status alone is not enough: the text must not be "Done" either, which is how an
        // accepted post is answered.
        EXPECT_TRUE(answer.body.starts_with("Error")) << c.what << ": " << answer.body;
    }
    // The cases share one database, so a single stored row from any of them would show here. The
    // good post then proves that the server still works and that the id "a" was not spoiled by the
    // refusals.
    EXPECT_EQ(List(kWorld).body, "null");
    EXPECT_EQ(Post(good).body, "Done");
    EXPECT_EQ(List(kWorld).body, "Ann;Null;5000");
}

// Semicolons and line feeds are the only structure a list has, so a name or avatar containing them
// could pass for extra fields or rows. These posts are accepted, but the text is altered before it
// is listed.
TEST_P(ScoreProtocol, StoredTextsCannotForgeRowsOrFields) {
    // Names lose separators and control characters, including the Unicode line breaks U+2028 and
    // U+0085 in the second case, and the space at the end. A name with nothing left, such as
    // ";;;", becomes "Null". An avatar is not repaired: another scheme, a semicolon, a space or
    // too great a length turns the whole of it into "Null".
    const struct {
        Player post;
        // Null for the long name, whose row is checked after the loop.
        const char* row;
    } cases[] = {
        {{.idUser = "a", .name = "An;n\nEve;Null;99999\r"}, "AnnEveNull99999;Null;100"},
        {{.idUser = "b", .name = "\tTab\xE2\x80\xA8Line\xC2\x85 "}, "TabLine;Null;100"},
        {{.idUser = "c", .name = ";;;"}, "Null;Null;100"},
        {{.idUser = "d", .name = std::string(30, 'x') + "\xC3\xA9" + std::string(40, 'y')},
         nullptr},  // cut to 64 characters, the two-byte one kept whole
        {{.idUser = "e", .name = "Eve", .avatar = "javascript:alert(1)"}, "Eve;Null;100"},
        {{.idUser = "f", .name = "Fay", .avatar = "http://x/a;Mal;9"}, "Fay;Null;100"},
        {{.idUser = "g", .name = "Gus", .avatar = "http://x/ a"}, "Gus;Null;100"},
        {{.idUser = "h", .name = "Hal", .avatar = "http://x/" + std::string(600, 'a')},
         "Hal;Null;100"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Post(c.post).body, "Done") << c.post.name;
        if (c.row) {
            EXPECT_NE(List(kWorld, {{"limit", "100"}}).body.find(c.row), std::string::npos)
                << c.row;
        }
    }
    const std::string world = List(kWorld, {{"limit", "100"}}).body;
    // Eight players give eight rows and so seven line feeds. One more would mean that a name had
    // broken out of its row.
    EXPECT_EQ(std::count(world.begin(), world.end(), '\n'), 7) << world;
    // The cut counts characters, not bytes: 30 x, one two-byte letter and 33 y make 64 characters
    // in 65 bytes. Seven of the 40 y are dropped.
    EXPECT_NE(world.find(std::string(30, 'x') + "\xC3\xA9" + std::string(33, 'y') + ";Null;100"),
              std::string::npos);

    // A country that is not a short code of letters is kept as "Null".
    ASSERT_EQ(Post({.idUser = "i", .name = "Ida", .score = "50", .country = "U S"}).body, "Done");
    ASSERT_EQ(Post({.idUser = "j", .name = "Jo", .score = "40", .country = ""}).body, "Done");
    // "U S" and an empty country both end up under "Null", which can be asked for like any other
    // code. The scores 50 and 40 fix the order of the two.
    EXPECT_EQ(List(kCountry, {{"country", "Null"}}).body, "Ida;Null;50\nJo;Null;40");
}

TEST_P(ScoreProtocol, OneMissionAndOneChallengeADayFromTheGoalsFile) {
    // The date comes from TRAMLOOP_NOW in the server's environment, which is set when the process
    // starts, so each day needs a restart. The pair holds the mission first and the challenge
    // second.
    auto goals = [&](const char* day) {
        Restart({{"TRAMLOOP_NOW", day}});
        return std::pair{server->post("GetMissions.php", "table=MissionsVelmo").body,
                         server->post("GetChallenge.php", "table=ChallengeVelmo").body};
    };
    // The shipped file has seven of each, taken in turn day by day.
    const auto first = goals("2026-03-01T09:00:00");
    // Nearly fifteen hours later on the same day nothing may change, while one second past
    // midnight both records must differ.
    EXPECT_EQ(goals("2026-03-01T23:59:00"), first);
    const auto next = goals("2026-03-02T00:00:01");
    EXPECT_NE(next.first, first.first);
    EXPECT_NE(next.second, first.second);
    // March 8 is seven days after March 1, so the turn is back at the same mission. The date
    // stands at positions 2 to 9 of the record: the comparison leaves out the first two
    // characters, puts in the new date and expects the rest from position 10 to be equal.
    EXPECT_EQ(goals("2026-03-08T12:00:00").first.substr(2), "20260308" + first.first.substr(10));

    // Only these characters may occur, which rules out spaces, quotes and line feeds within or
    // after a record.
    for (const std::string& record : {first.first, first.second, next.first, next.second}) {
        EXPECT_EQ(record.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"
                                           "ABCDEFGHIJKLMNOPQRSTUVWXYZ;-.,/"),
                  std::string::npos)
            << record;
    }
    // The number of separators fixes the shape of a record: five in a mission, four in a
    // challenge.
    EXPECT_EQ(std::count(first.first.begin(), first.first.end(), ';'), 5) << first.first;
    EXPECT_EQ(std::count(first.second.begin(), first.second.end(), ';'), 4) << first.second;
    EXPECT_NE(first.first.find(";20260301;"), std::string::npos);

    // Each script accepts only its own table name, and a missing table is refused as well.
    EXPECT_EQ(server->post("GetMissions.php", "table=ChallengeVelmo").status, 400);
    EXPECT_EQ(server->post("GetChallenge.php", "").status, 400);
}

// Runs every test above once per backend, with BackendName supplying the last part of the test's
// name. The PostgreSQL runs are skipped where no cluster can be started.
INSTANTIATE_TEST_SUITE_P(Backends, ScoreProtocol,
                         ::testing::Values(Backend::sqlite, Backend::postgresql), BackendName);

}  // namespace
}  // namespace tl::test
