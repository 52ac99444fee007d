#pragma once
// The two links a share of the game carries: the game's page and its picture. They come from
// the remote configuration's game document (its share link and share icon link), which sets
// them here once it has read the document; until then both are empty and a share goes out
// without them.

#include <string>

struct ShareLinks {
    std::string contentUrl;
    std::string pictureUrl;

    static ShareLinks& current();
};
