// The server's command line and life: help and bad options, a store or goals file it cannot
// use, the clean stop on SIGTERM, and rows that outlive a restart. Also the checks of the goals
// file, each refused entry naming itself.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "platform/storage/temp_dir.h"
#include "server/daily_goals.h"
#include "server/process/score_server_process.h"
#include "tramloop_source_dir.h"

namespace tl::test {
namespace {

using score::DailyGoals;
using score::GoalsError;

// An exit code of -1 means the command did not end by a normal exit.
struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// The text goes through the shell, which splits it into arguments, so one string can carry several
// options. The call returns only when the server has exited, which suits command lines that make
// it stop by itself.
Outcome RunServer(const std::string& arguments) {
    const std::string command =
        std::string(ScoreServerProcess::executable()) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    Outcome outcome;
    std::array<char, 512> buffer;
    // fgets returns at most 511 characters at a time; appending the pieces puts longer lines
    // together again.
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        outcome.output += buffer.data();
    const int status = ::pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(ScoreServerCommandLine, HelpAndBadArguments) {
    const Outcome help = RunServer("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("usage: tramloop-score [--listen HOST:PORT]"), std::string::npos);

    const TempDir dir;
    // A store that can be opened, so that the case using it fails on its listening address and not
    // on the database.
    const std::string database = "sqlite:" + (dir.path() / "scores.db").string();
    // Exit code 2 stands for options that cannot be understood, and 1 for well-formed ones whose
    // store, goals file or address cannot be used. Port 70000 lies above the highest port, 65535,
    // while port 0 asks the system for any free one and avoids clashes. The address in the last
    // case belongs to a range reserved for documentation, so the machine should not own it.
    const struct {
        std::string arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {"--port 80", 2, "unknown option \"--port\""},
        {"--listen", 2, "--listen needs a value"},
        {"--listen 127.0.0.1", 2, "bad value for --listen"},
        {"--listen 127.0.0.1:70000", 2, "bad value for --listen"},
        {"--threads 0", 2, "bad value for --threads"},
        {"--listen 127.0.0.1:0 --database mysql://x", 1, "unknown database"},
        {"--listen 127.0.0.1:0 --database sqlite:/nonexistent/dir/x.db", 1, "sqlite: cannot open"},
        {"--listen 127.0.0.1:0 --goals /nonexistent.json", 1, "/nonexistent.json: cannot be read"},
        // Each of the server's connections would have a database of its own.
        {"--listen 127.0.0.1:0 --database sqlite::memory:", 1, "cannot share one in memory"},
        {"--listen 203.0.113.9:0 --database " + database, 1, "cannot listen on 203.0.113.9"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunServer(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.arguments << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << c.arguments << "\n"
                                                                     << outcome.output;
    }
}

TEST(ScoreServerCommandLine, StopsCleanlyOnSigtermAndKeepsItsRows) {
    TempDir dir;
    const std::string database = "sqlite:" + (dir.path() / "scores.db").string();
    const std::string post = formBody({{"table", "useTramloop"},
                                       {"idUser", "a"},
                                       {"name", "Ann"},
                                       {"avatar", "Null"},
                                       {"score", "4321"},
                                       {"country", "US"},
                                       {"win", "0"},
                                       {"lose", "0"},
                                       {"fail", "0"}});
    {
        // The inner scope ends this server before a second one opens the same database file.
        ScoreServerProcess server(database);
        ASSERT_EQ(server.post("PostScoreTL.php", post).body, "Done");
        EXPECT_EQ(server.stop(), 0);
    }
    // A new process shares only the file with the first, so the row it returns must have been read
    // from disk.
    ScoreServerProcess again(database);
    // A row is name, avatar and score joined by semicolons, with no line break after the last one.
    EXPECT_EQ(again.post("GetScoreTL.php", "table=useTramloop&limit=30").body, "Ann;Null;4321");
}

TEST(GoalsFile, EveryEntryIsCheckedAgainstWhatTheTrackCanShow) {
    // Sets the limits for the cases below: 2 token kinds allow "kind" 0 to 1, 5 reward kinds allow
    // "rewardKind" 0 to 4, and words may use only A, B and T. The helper adds the closing brace,
    // so a case supplies just its lists.
    const std::string head = R"({"tokenKinds": 2, "rewardKinds": 5, "letters": "ABT",)";
    auto parse = [&](const std::string& lists) {
        return DailyGoals::parse(head + lists + "}", "goals.json");
    };
    const DailyGoals good = parse(
        R"("missions": [{"kind": 1, "count": 3, "rewardKind": 4, "amount": 7}],
           "challenges": [{"word": "TAB", "rewardKind": 0, "from": 5, "to": 6}])");
    // After the leading 1 and the date, padded to eight digits, come kind 1, count 3, reward kind
    // 4 and amount 7. With one entry in the list, the choice cannot depend on the day.
    EXPECT_EQ(good.mission({2026, 1, 2}), "1;20260102;1;3;4;7");
    // The challenge keeps the same start, then gives the word and reward kind, and joins the two
    // bounds 5 and 6 with a comma.
    EXPECT_EQ(good.challenge({2026, 1, 2}), "1;20260102;TAB;0;5,6");
    // Empty lists are valid; there is simply no mission to give for the day.
    const DailyGoals none = parse(R"("missions": [], "challenges": [])");
    EXPECT_EQ(none.mission({2026, 1, 2}), std::nullopt);

    // The numeric cases sit just outside a limit: kind 2 of 0 to 1, count 0 of 1 to 1000, reward
    // kind 5 of 0 to 4, and "from" equal to "to". "CAT" fails on its C, which is not among the
    // letters.
    const struct {
        const char* lists;
        const char* message;
    } refused[] = {
        {R"("missions": [{"kind": 2, "count": 3, "rewardKind": 0, "amount": 7}], "challenges": [])",
         "missions[0]: \"kind\" must lie in 0..1"},
        {R"("missions": [{"kind": 0, "count": 0, "rewardKind": 0, "amount": 7}], "challenges": [])",
         "\"count\" must lie in 1..1000"},
        {R"("missions": [{"kind": 0, "count": 1, "rewardKind": 5, "amount": 7}], "challenges": [])",
         "\"rewardKind\" must lie in 0..4"},
        {R"("missions": [{"kind": 0, "count": "3", "rewardKind": 0, "amount": 7}], "challenges": [])",
         "\"count\" must be a whole number"},
        {R"("missions": [], "challenges": [{"word": "CAT", "rewardKind": 0, "from": 1, "to": 2}])",
         "challenges[0]: \"word\" must be 1 to 16 of the letters \"ABT\""},
        {R"("missions": [], "challenges": [{"word": "", "rewardKind": 0, "from": 1, "to": 2}])",
         "\"word\" must be 1 to 16"},
        {R"("missions": [], "challenges": [{"word": "AB", "rewardKind": 0, "from": 2, "to": 2}])",
         "\"from\" must be below \"to\""},
        {R"("missions": {})", "\"missions\" must be a list"},
    };
    for (const auto& c : refused) {
        try {
            // Must throw. If it returns, the next line records a failure and the loop goes on to
            // the other cases; an exception of another type fails the test.
            parse(c.lists);
            ADD_FAILURE() << "accepted: " << c.lists;
        } catch (const GoalsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The lists are valid here, so the refusal comes from the letters: a semicolon separates the
    // fields of an answer and cannot be part of a word.
    EXPECT_THROW(DailyGoals::parse(R"({"tokenKinds": 2, "rewardKinds": 5, "letters": "A;B",
                                       "missions": [], "challenges": []})",
                                   "goals.json"),
                 GoalsError);
    // Text that is not JSON must surface as GoalsError too, so callers have one type to catch.
    EXPECT_THROW(DailyGoals::parse("not json", "goals.json"), GoalsError);
}

TEST(GoalsFile, TheShippedFileIsValid) {
    // Runs the same kind of checks on the goals file in the source tree, so a bad edit to it shows
    // up here.
    EXPECT_NO_THROW(DailyGoals::load(std::string(TRAMLOOP_SOURCE_DIR) + "/server/goals.json"));
}

}  // namespace
}  // namespace tl::test
