#pragma once
// A fresh score server for each test, on SQLite or on PostgreSQL (the test's parameter), with
// helpers that post the game's forms. PostgreSQL tests are skipped with the reason when no
// cluster can be started on this machine.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/temp_dir.h"
#include "server/process/score_server_process.h"

namespace tl::test {

enum class Backend { sqlite, postgresql };

struct Player {
    std::string idUser = "p1";
    std::string name = "Ann";
    std::string avatar = "Null";
    std::string score = "100";
    std::string country = "US";
    std::string win = "0", lose = "0", fail = "0";
};

class ServerFixture : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override;
    // Restarts the server on the same database with `environment` (a fixed date).
    void Restart(std::vector<std::pair<std::string, std::string>> environment);

    HttpAnswer Post(const Player& player) const;
    // A list script with table=useTramloop and the extra fields.
    HttpAnswer List(const std::string& script,
                    std::vector<std::pair<std::string, std::string>> extra = {}) const;

    TempDir dir;
    std::string database;
    std::unique_ptr<ScoreServerProcess> server;
};

std::string BackendName(const ::testing::TestParamInfo<Backend>& info);

}  // namespace tl::test
