// A list answer of the score server on any bytes, as a broken proxy or a hostile server may send
// it: rows come out in line order with fields that hold no separator, and the opponents are the
// rows whose value is digits only and at least the best score.

#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "online/ScoreClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using ScoreClient::OpponentRows, ScoreClient::ParseList, ScoreClient::RankingRow;
    using tl::fuzz::require;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<RankingRow> rows = ParseList(text);
    int lastRank = 0;
    for (const RankingRow& row : rows) {
        require(row.rank > lastRank, "rows keep their line order");
        lastRank = row.rank;
        for (const std::string* field : {&row.name, &row.avatar, &row.value})
            require(field->find_first_of(";\n") == std::string::npos, "a field holds no separator");
    }
    for (const float best : {0.0f, 1000.0f}) {
        const std::vector<RankingRow> opponents = OpponentRows(rows, best);
        require(opponents.size() <= rows.size(), "opponents are rows of the list");
        for (const RankingRow& opponent : opponents)
            require(!opponent.value.empty() &&
                        opponent.value.find_first_not_of("0123456789") == std::string::npos,
                    "an opponent's value is digits only");
    }
    return 0;
}
