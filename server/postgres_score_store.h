#pragma once
// The PostgreSQL backend of the score store: many stateless server processes can share one
// database through it.

#include <memory>
#include <string>

#include "server/score_store.h"

namespace tl::score {

// `connection` is a libpq connection string ("postgresql://user@host:port/database").
std::unique_ptr<ScoreStore> openPostgresScoreStore(const std::string& connection);

}  // namespace tl::score
