/*
 * Gives each test a running score server on the backend named by the test parameter, and wraps its
 * form posts. SetUp chooses the database and starts the server. Restart keeps that database and
 * replaces only the process, so stored data carries over.
 */
#include "server/support/server_fixture.h"

#include "server/support/postgres_cluster.h"

namespace tl::test {

void ServerFixture::SetUp() {
    if (GetParam() == Backend::postgresql) {
        PostgresCluster& cluster = PostgresCluster::shared();
        // GTEST_SKIP returns from SetUp and the test body is not run, so the missing server is
        // never used.
        if (!cluster.unavailable().empty())
            GTEST_SKIP() << cluster.unavailable();
        database = cluster.newDatabase();
    } else {
        database = "sqlite:" + (dir.path() / "scores.db").string();
    }
    server = std::make_unique<ScoreServerProcess>(database);
}

void ServerFixture::Restart(std::vector<std::pair<std::string, std::string>> environment) {
    // The old server must be gone before the new one opens the same database. Assignment alone
    // would start the new one first.
    server.reset();
    server = std::make_unique<ScoreServerProcess>(database, std::move(environment));
}

HttpAnswer ServerFixture::Post(const Player& p) const {
    return server->post("PostScoreTL.php", formBody({{"table", "useTramloop"},
                                                     {"idUser", p.idUser},
                                                     {"name", p.name},
                                                     {"avatar", p.avatar},
                                                     {"score", p.score},
                                                     {"country", p.country},
                                                     {"win", p.win},
                                                     {"lose", p.lose},
                                                     {"fail", p.fail}}));
}

HttpAnswer ServerFixture::List(const std::string& script,
                               std::vector<std::pair<std::string, std::string>> extra) const {
    // The table field goes in front of whatever the caller adds.
    extra.insert(extra.begin(), {"table", "useTramloop"});
    return server->post(script, formBody(extra));
}

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    // Test names may hold only letters, digits and underscores.
    return info.param == Backend::sqlite ? "SQLite" : "PostgreSQL";
}

}  // namespace tl::test
