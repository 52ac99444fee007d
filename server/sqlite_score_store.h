#pragma once
// The SQLite backend of the score store: one database file in write-ahead-log mode.

#include <memory>
#include <string>

#include "server/score_store.h"

namespace tl::score {

std::unique_ptr<ScoreStore> openSqliteScoreStore(const std::string& file);

}  // namespace tl::score
