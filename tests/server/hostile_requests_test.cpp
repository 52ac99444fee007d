// Malformed, oversized and hostile requests against the real server, on each backend: after
// all of them the server still answers and the rows stored before are intact.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>

#include "server/support/server_fixture.h"

namespace tl::test {
namespace {

// Sends `bytes` on a fresh connection and reads the head of the answer (until the server closes
// the connection or half a second passes); its status, 0 when there was none.
int SendRaw(int port, const std::string& bytes) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Zero seconds and 500,000 microseconds, applied to each receive, so a silent server cannot
    // hold up the test.
    timeval wait{0, 500000};
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(s);
        // Sets a failed connection apart from 0, which means connected but without a readable
        // status.
        return -1;
    }
    ::send(s, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    // MSG_NOSIGNAL in the send above matters when the server has already hung up: the call then
    // fails quietly instead of ending the test with SIGPIPE.
    std::string answer;
    char buffer[4096];
    ssize_t got;
    while (answer.find("\r\n\r\n") == std::string::npos &&
           (got = ::recv(s, buffer, sizeof buffer, 0)) > 0) {
        answer.append(buffer, static_cast<size_t>(got));
    }
    ::close(s);
    // The prefix is 9 characters long, so atoi starts at the status and stops at the next space:
    // "HTTP/1.1 404 Not Found" gives 404.
    return answer.starts_with("HTTP/1.1 ") ? std::atoi(answer.c_str() + 9) : 0;
}

// The length is computed from the body, so the request is well formed and only its path or content
// is unusual. Asking for the connection to close lets the server end it after answering.
std::string PostRequest(const std::string& path, const std::string& body) {
    return "POST " + path +
           " HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

using HostileRequests = ServerFixture;

TEST_P(HostileRequests, TheServerKeepsAnsweringAndTheStoredRowsStayWhole) {
    ASSERT_EQ(
        Post({.idUser = "a", .name = "Ann", .score = "5000", .country = "US", .win = "1"}).body,
        "Done");
    ASSERT_EQ(Post({.idUser = "b", .name = "Bob", .score = "3000", .country = "US"}).body, "Done");
    // Both lists are kept as text before the first hostile request and compared with the lists at
    // the end.
    const std::string worldBefore = List("GetScoreTL.php").body;
    const std::string multiplayerBefore = List("GetDataMultiplayerTL.php").body;

    // Injection attempts in every field of every script.
    const std::vector<std::string> hostile = {
        "x'); DROP TABLE players; --",
        "' OR '1'='1",
        "1; DELETE FROM players",
        "\"; UPDATE players SET best_score=99999999; --",
        "$1",
        "?1",
        "%s%s%n",
        std::string("\0\0", 2),
        "../../etc/passwd",
        "<color=red>x</color>",
        std::string(20000, 'A'),
        "\xF0\x9F\x92\xA9",
        "a\nb;c;999999\nd",
    };
    // Every hostile text is tried in each of these fields, 13 times 9 or 117 posts. The entry of
    // two zero bytes is built with an explicit length, since a plain literal would end at the
    // first one.
    const std::vector<std::string> postFields = {"table",   "idUser", "name", "avatar", "score",
                                                 "country", "win",    "lose", "fail"};
    // Counts the posts the server accepted and does two jobs: it numbers the user ids, so the next
    // post after an accepted one becomes a new player, and it gives the number of extra rows
    // expected at the end.
    int storedHostile = 0;
    for (const std::string& attack : hostile) {
        for (const std::string& field : postFields) {
            std::vector<std::pair<std::string, std::string>> form = {
                {"table", "useTramloop"},
                {"idUser", "h" + std::to_string(storedHostile)},
                {"name", "Hal"},
                {"avatar", "Null"},
                {"score", "10"},
                {"country", "US"},
                {"win", "0"},
                {"lose", "0"},
                {"fail", "0"}};
            // Only one field is replaced; the others stay valid, so the outcome depends on that
            // field alone.
            for (auto& [name, value] : form) {
                if (name == field)
                    value = attack;
            }
            const HttpAnswer answer = server->post("PostScoreTL.php", formBody(form));
            ASSERT_NE(answer.status, 0) << field << " = " << attack.substr(0, 40);
            // Refusing the value and storing it are both acceptable; an internal error is not.
            ASSERT_NE(answer.status, 500) << field << " = " << attack.substr(0, 40);
            storedHostile += answer.body == "Done" ? 1 : 0;
        }
        for (const char* script :
             {"GetScoreTL.php", "GetScoreCountryTL.php", "GetDataMultiplayerTL.php",
              "GetMissions.php", "GetChallenge.php"}) {
            for (const char* field : {"table", "limit", "country"}) {
                // When the field under test is "table", the form holds that name twice, first
                // valid and then hostile. For the other fields the valid table lets the request
                // get as far as the value under test.
                const HttpAnswer answer =
                    server->post(script, formBody({{"table", "useTramloop"}, {field, attack}}));
                ASSERT_NE(answer.status, 0) << script << " " << field;
                ASSERT_NE(answer.status, 500) << script << " " << field;
            }
        }
    }

    // Malformed HTTP, oversized parts, wrong methods and paths, on raw connections.
    const int port = server->port();
    // Just over 100,000 bytes with a truthful length, so the refusal must come from the size and
    // be answered with 413.
    const std::string bigBody = "table=useTramloop&name=" + std::string(100000, 'n');
    EXPECT_EQ(SendRaw(port, PostRequest("/PostScoreTL.php", bigBody)), 413);
    EXPECT_NE(SendRaw(port,
                      "POST /PostScoreTL.php HTTP/1.1\r\nHost: x\r\n"
                      "Content-Length: 99999999999999\r\n\r\nabc"),
              200);
    // The chunk announces FFFFFFF in hex, 268,435,455 bytes, but only 20,000 follow. SendRaw's 0
    // for no answer passes here as well; only a success would be wrong.
    EXPECT_NE(SendRaw(port,
                      "POST /PostScoreTL.php HTTP/1.1\r\nHost: x\r\n"
                      "Transfer-Encoding: chunked\r\n\r\nFFFFFFF\r\n" +
                          std::string(20000, 'c')),
              200);
    EXPECT_NE(SendRaw(port, "GET /" + std::string(20000, 'p') + " HTTP/1.1\r\n\r\n"), 200);
    EXPECT_NE(SendRaw(port, "POST /PostScoreTL.php HTTP/1.1\r\nX: " + std::string(20000, 'h') +
                                "\r\n\r\n"),
              200);
    // Neither a path that climbs out of the folder nor a script name followed by an encoded zero
    // byte may match a known script, so both get 404.
    EXPECT_EQ(SendRaw(port, PostRequest("/../../etc/passwd", "table=useTramloop")), 404);
    EXPECT_EQ(SendRaw(port, PostRequest("/PostScoreTL.php%00.txt", "x")), 404);
    // The script exists but is asked for with GET, hence 405 and not 404.
    EXPECT_EQ(SendRaw(port,
                      "GET /GetScoreTL.php?table=useTramloop HTTP/1.1\r\nHost: x\r\n"
                      "Connection: close\r\n\r\n"),
              405);
    EXPECT_NE(SendRaw(port, "DELETE /PostScoreTL.php HTTP/1.1\r\nHost: x\r\n\r\n"), 200);
    // Promises 500 bytes and sends 6. The result of this and the next two calls is not checked;
    // what matters is that the server still answers afterwards.
    SendRaw(port, "POST /PostScoreTL.php HTTP/1.1\r\nContent-Length: 500\r\n\r\ntable=");
    SendRaw(port, "\r\n\r\n\r\n");
    SendRaw(port, std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11));  // TLS hello

    // Random bytes and random mixes of form pieces.
    std::mt19937 random(20260301);
    // The generator above has a fixed seed and mt19937 yields the same sequence everywhere, so a
    // failing round can be repeated by its number.
    const std::vector<std::string> pieces = {
        "table=useTramloop", "&",     "=",      "%",           "%2",    "%zz", "+",   ";",
        "idUser=r",          "name=", "score=", "99999999999", "win=5", "%0A", "%3B", "\r\n"};
    for (int i = 0; i < 200; ++i) {
        std::string body;
        // From 0 to 11 pieces, so an empty body occurs too.
        const int count = static_cast<int>(random() % 12);
        for (int k = 0; k < count; ++k)
            body += pieces[random() % pieces.size()];
        if (i % 4 == 0) {
            for (int k = 0; k < 64; ++k)
                body += static_cast<char>(random() % 256);
        }
        // Odd rounds go to the script that stores scores, even ones to the script that lists them.
        const HttpAnswer answer = server->post(i % 2 ? "PostScoreTL.php" : "GetScoreTL.php", body);
        ASSERT_NE(answer.status, 0) << i;
        ASSERT_NE(answer.status, 500) << i;
        // A random mix might form an acceptable post, so it has to be counted for the row total as
        // well.
        storedHostile += answer.body == "Done" ? 1 : 0;
    }
    for (int i = 0; i < 20; ++i) {
        std::string garbage;
        for (int k = 0; k < 300; ++k)
            garbage += static_cast<char>(random() % 256);
        // The blank line at the end marks the end of a request head, so the server has something
        // to judge instead of waiting for more.
        SendRaw(port, garbage + "\r\n\r\n");
    }

    // Still answering, and the rows from before are whole: the hostile posts that were stored
    // went in as plain rows of three fields, nothing was dropped or rewritten.
    EXPECT_EQ(List("GetDataMultiplayerTL.php").body, multiplayerBefore);
    // Asks for up to 100 rows so that the stored hostile ones are listed along with the first two.
    const std::string world = List("GetScoreTL.php", {{"limit", "100"}}).body;
    // The old rows must still lead the list unchanged. The line break in the comparison keeps a
    // longer last score from passing as the old one; the second form covers the case where no
    // hostile post was stored.
    EXPECT_TRUE(world.starts_with(worldBefore + "\n") || world == worldBefore) << world;
    int rows = 0;
    // The last line has no line break, so its end falls back to the length of the text. For
    // "Ann;Null;5000\nBob;Null;3000", 27 characters, start goes 0, 14, 28 and the loop ends with 2
    // rows.
    for (size_t start = 0; start <= world.size(); ++rows) {
        const size_t end = std::min(world.find('\n', start), world.size());
        const std::string line = world.substr(start, end - start);
        // Two semicolons mean three fields. A stored name with its own semicolon or line break
        // would change this count or add a line.
        EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 2) << line;
        start = end + 1;
    }
    // The two rows from the start plus one for each accepted hostile post: a dropped, merged or
    // split row changes the sum.
    EXPECT_EQ(rows, 2 + storedHostile);
    // With 7000 points this player passes Ann's 5000, so a list limited to one row shows that
    // storing and ranking still work.
    EXPECT_EQ(Post({.idUser = "c", .name = "Cem", .score = "7000"}).body, "Done");
    EXPECT_TRUE(List("GetScoreTL.php", {{"limit", "1"}}).body == "Cem;Null;7000");
}

// Runs the whole test once for each backend, with the backend's name in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, HostileRequests,
                         ::testing::Values(Backend::sqlite, Backend::postgresql), BackendName);

}  // namespace
}  // namespace tl::test
