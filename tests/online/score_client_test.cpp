// The shared score client: the post's form and its answers, one post at a time with the race
// counters taken off when confirmed, the list parser and the opponent filter.

#include <gtest/gtest.h>

#include <condition_variable>

#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "online/ScoreClient.h"
#include "online/support/online_fixture.h"
#include "platform/device/device.h"
#include "platform/device/sha256.h"

namespace tl::test {
namespace {

using ScoreClient::RankingRow;
using ScoreClientTest = OnlineFixture;

// Drops the values so that a single comparison covers which fields are sent, how many there are
// and their order.
std::vector<std::string> Names(const std::vector<WebField>& form) {
    std::vector<std::string> names;
    for (const WebField& field : form)
        names.push_back(field.name);
    return names;
}

// Each case sets the shared state, builds the form and checks it by position, so the order of the
// fields is part of the contract. No server is started, because PostForm only has to build the
// fields.
TEST_F(ScoreClientTest, ThePostFormCarriesTheStateBlockInItsOrder) {
    // 1234.5 and 1235.5 are exact in a float, so they are true ties: the first goes down to 1234
    // and the second up to 1236, which rounding halves upwards would not give. 1234.6 shows
    // ordinary rounding to 1235.
    const struct {
        float best;
        const char* avatar;
        const char* country;
        const char* score;
        const char* sentAvatar;
        const char* sentCountry;
    } cases[] = {
        {1234.5f, "Null", "", "1234", "Null", "Null"},  // halves go to the even neighbour
        {1235.5f, "", "DE", "1236", "Null", "DE"},
        {1234.6f, "https://pics.example/p?g&width=128", "US", "1235",
         "https://pics.example/p?g&width=128", "US"},
        {100, "http://a/b.png", "Null", "100", "http://a/b.png", "Null"},
    };
    for (const auto& c : cases) {
        Modules::totalScore = c.best;
        Modules::fbLinkAvatar = c.avatar;
        Modules::fbName = "Ann";
        Modules::winNow = 2;
        Modules::loseNow = 1;
        Modules::failNow = 3;
        // The country is read from the saved data, whereas the score, avatar, name and counters
        // come from Modules.
        SaveLoadData::SaveData("CodeCountry", c.country, true);
        const std::vector<WebField> form = ScoreClient::PostForm();
        // An ASSERT, because the checks below index up to form[8] and must not run on a shorter
        // form.
        ASSERT_EQ(Names(form),
                  (std::vector<std::string>{"table", "idUser", "name", "avatar", "score", "country",
                                            "win", "lose", "fail"}));
        EXPECT_EQ(form[0].value, "useTramloop");
        EXPECT_EQ(form[2].value, "Ann");
        EXPECT_EQ(form[3].value, c.sentAvatar) << c.avatar;
        EXPECT_EQ(form[4].value, c.score) << c.best;
        EXPECT_EQ(form[5].value, c.sentCountry) << c.country;
        // The counters 2, 1 and 3 all differ, so the joined text "213" also catches two of them
        // being swapped.
        EXPECT_EQ(form[6].value + form[7].value + form[8].value, "213");
    }
    // The id is a digest of the device id under the game's prefix, the same on every launch.
    const std::string id = ScoreClient::PostForm()[1].value;
    // A SHA-256 digest written in hex has 64 digits.
    EXPECT_EQ(id.size(), 64u);
    EXPECT_EQ(id.find(kDeviceId), std::string::npos);
    // The plain digest of the device id must not match, which shows that something besides the id
    // goes into the hash.
    EXPECT_NE(id, sha256Hex(kDeviceId));
    EXPECT_EQ(id, ScoreClient::UserId());
}

// The server's lambda holds status and answer by reference, so each case changes the reply without
// a restart. Each post is finished before the next case rewrites them. Both the 200 status and the
// exact body are needed: "Done" with status 500 and "Done\n" with 200 both leave the post
// unconfirmed.
TEST_F(ScoreClientTest, OnlyAnExactDoneConfirmsAPostAndTakesItsCountersOff) {
    std::string answer;
    int status = 200;
    StartServer([&](const std::string&, const httplib::Request&) { return Reply{status, answer}; });
    const struct {
        int status;
        const char* body;
        bool confirmed;
    } cases[] = {
        {200, "Done", true},  {200, "Done\n", false}, {200, "OK", false},
        {500, "Done", false}, {200, "", false},       {404, "", false},
    };
    for (const auto& c : cases) {
        status = c.status;
        answer = c.body;
        // Set again for every case, since a confirmed post has brought them down to 0. They add up
        // to 4, the sum expected after an unconfirmed post.
        Modules::winNow = 2;
        Modules::loseNow = 1;
        Modules::failNow = 1;
        const auto post = ScoreClient::PostScore();
        ASSERT_TRUE(RunUntil([&] { return post->isDone(); })) << c.body;
        EXPECT_EQ(post->confirmed(), c.confirmed) << c.status << " " << c.body;
        EXPECT_EQ(Modules::winNow + Modules::loseNow + Modules::failNow, c.confirmed ? 0 : 4)
            << c.body;
    }
    // The last case was answered with 404, yet its form is there, because the fixture records a
    // request before it asks for the reply.
    EXPECT_EQ(LastForm("PostScoreTL.php").at("win"), "2");
}

// The server holds its first answer back until the test opens the gate, so the test can act while
// the post is surely still running.
TEST_F(ScoreClientTest, OnePostRunsAtATimeAndRacesCountedMeanwhileGoWithTheNext) {
    std::mutex gate;
    std::condition_variable opened;
    bool open = false;
    StartServer([&](const std::string&, const httplib::Request&) {
        std::unique_lock lock(gate);
        // The predicate is tested before waiting, so a gate opened early is not missed, and the
        // second post passes straight through.
        opened.wait(lock, [&] { return open; });
        return Reply{200, "Done"};
    });
    Modules::winNow = 1;
    const auto first = ScoreClient::PostScore();
    // Once the request has arrived, its form is fixed at one win. The fixture counts it before
    // calling the blocked script and without holding its lock there, so this can be read while the
    // answer waits.
    ASSERT_TRUE(RunUntil([&] { return Requests("PostScoreTL.php") == 1; }));
    // Asking again while it runs joins it; a race won meanwhile is not in it.
    EXPECT_EQ(ScoreClient::PostScore(), first);
    // The counter is now 2. Confirmation takes off the 1 that was sent instead of resetting to 0,
    // so 1 is left for the second post.
    Modules::winNow += 1;
    {
        std::lock_guard lock(gate);
        open = true;
    }
    opened.notify_all();
    ASSERT_TRUE(RunUntil([&] { return first->isDone(); }));
    EXPECT_TRUE(first->confirmed());
    EXPECT_EQ(Modules::winNow, 1);
    EXPECT_EQ(Requests("PostScoreTL.php"), 1);

    const auto second = ScoreClient::PostScore();
    // Only a running post is joined; after it is done, a call starts a new one.
    EXPECT_NE(second, first);
    ASSERT_TRUE(RunUntil([&] { return second->isDone(); }));
    EXPECT_EQ(LastForm("PostScoreTL.php").at("win"), "1");
    EXPECT_EQ(Modules::winNow, 0);
}

// The text "Null" as device id stands for having none. The post is then done at once, before any
// frame has run, so callers waiting on it are not held up.
TEST_F(ScoreClientTest, ADeviceWithoutAnIdPostsNothingAndCountsAsConfirmed) {
    StartServer([](const std::string&, const httplib::Request&) { return Reply{200, "Done"}; });
    Device::overrideUniqueId("Null");
    Modules::winNow = 3;
    const auto post = ScoreClient::PostScore();
    EXPECT_TRUE(post->isDone());
    EXPECT_TRUE(post->confirmed());
    // Gives a request sent by mistake time to reach the server before the count is read.
    Frames(10);
    EXPECT_EQ(Requests("PostScoreTL.php"), 0);
    // Confirmed here does not mean delivered: the three wins stay counted.
    EXPECT_EQ(Modules::winNow, 3);
}

// The rank is the number of the line in the text, not of the row in the result. Blank and
// malformed lines give no row but still count, so Bob is 3 after an empty line and 2 after
// "Ann;900". A line needs at least three fields; a fourth is ignored and a trailing carriage
// return is dropped.
TEST_F(ScoreClientTest, ListAnswersBecomeRowsRankedByTheirLine) {
    const struct {
        const char* text;
        std::vector<RankingRow> rows;
    } cases[] = {
        {"null", {}},
        {"", {}},
        {"Ann;Null;900", {{"Ann", "Null", "900", 1}}},
        {"Ann;Null;900\n", {{"Ann", "Null", "900", 1}}},
        {"Ann;Null;900\n\nBob;http://p/b.png;800",
         {{"Ann", "Null", "900", 1}, {"Bob", "http://p/b.png", "800", 3}}},
        {"Ann;Null;900\r\nBob;Null;800\r\n",
         {{"Ann", "Null", "900", 1}, {"Bob", "Null", "800", 2}}},
        {"Ann;900\nBob;Null;800;extra", {{"Bob", "Null", "800", 2}}},
        {"<html><body>502 Bad Gateway</body></html>", {}},
        {";;", {{"", "", "", 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScoreClient::ParseList(c.text), c.rows) << c.text;
}

// The bound is inclusive: Bob at 5000 stays and Cem at 4999 goes. Scores that are not whole
// numbers, such as 50x0, drop their row, and so does 99999999999, which is beyond a 32-bit int and
// is not clamped to a high score.
TEST_F(ScoreClientTest, OpponentsAreTheRowsAtOrAboveTheBestInTheirOrder) {
    const std::vector<RankingRow> rows = ScoreClient::ParseList(
        "Ann;Null;9000\nBob;Null;5000\nCem;Null;4999\nDan;Null;50x0\nEve;Null;\n"
        "Fay;Null;-6000\nGus;Null;99999999999");
    std::vector<std::string> names;
    for (const RankingRow& row : ScoreClient::OpponentRows(rows, 5000))
        names.push_back(row.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob"}));
}

// The world list gets a well-formed row with status 500, so only the status can be what empties
// it. Both requests run side by side, and each keeps its own answer.
TEST_F(ScoreClientTest, AFailedListRequestHasNoRows) {
    StartServer([](const std::string& script, const httplib::Request&) {
        return script == "GetScoreTL.php" ? Reply{500, "Ann;Null;1"} : Reply{200, "Bob;Null;2"};
    });
    const WebRequest failed = ScoreClient::RequestList(ScoreClient::ScoreList::world);
    const WebRequest country = ScoreClient::RequestList(ScoreClient::ScoreList::country);
    ASSERT_TRUE(RunUntil([&] { return failed.isDone() && country.isDone(); }));
    EXPECT_TRUE(ScoreClient::ReadList(failed).empty());
    EXPECT_EQ(ScoreClient::ReadList(country).size(), 1u);
    // No country has been saved in this test's fresh store, so the request carries "Null".
    EXPECT_EQ(LastForm("GetScoreCountryTL.php"),
              (std::map<std::string, std::string>{
                  {"table", "useTramloop"}, {"limit", "30"}, {"country", "Null"}}));
}

}  // namespace
}  // namespace tl::test
