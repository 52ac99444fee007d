#pragma once
// A ranking list on screen, as the rankings page and the online dialog show one: a copy of the
// tab's list template, whose child "Content" holds one row per ranking row. The first row is the
// template's own "Item", each further one a copy of it placed below the one before; rows at odd
// positions get the background `colorListLine`. A row's "Name" shows the player's name as plain
// text (remote names never carry mark-up into the label), "Score" the value and "Index" the
// rank. A scroll list on the tab's body scrolls the new rows. Avatars come afterwards, each by its
// own request.

#include <memory>
#include <string>
#include <vector>

#include "core/ModulesTypes.h"
#include "online/ScoreClient.h"
#include "platform/base/math.h"
#include "platform/scene/routine.h"

namespace tl {
class Component;
class World;
}  // namespace tl

namespace RankingListView {

struct ShownList {
    ObjectRef list;
    std::vector<ObjectRef> avatars;  // each row's "Avatar", in row order
};

// Copies `listTemplate` under `parent` at `anchor` and fills its rows. The copy is active; an
// empty template reference shows nothing.
ShownList Show(tl::World& world, const ObjectRef& listTemplate, const ObjectRef& parent,
               tl::Vec3 anchor, const std::vector<ScoreClient::RankingRow>& rows);

// After a list answer: `rows` replace the list `shown` (the old one is destroyed) and a new
// avatar cache replaces `avatars`; the avatars are requested on `owner` when `loadAvatars`.
// Without rows nothing changes.
void Replace(tl::Component& owner, const ObjectRef& listTemplate, const ObjectRef& parent,
             tl::Vec3 anchor, const std::vector<ScoreClient::RankingRow>& rows, ObjectRef& shown,
             std::shared_ptr<ScoreClient::AvatarCache>& avatars, bool loadAvatars);

// Fetches the avatar at `address` and, when a picture came and `target` still exists, stores it
// at `index` of `cache` and shows it on the target's image. Anything else leaves the default.
tl::Routine LoadAvatar(std::string address, ObjectRef target,
                       std::shared_ptr<ScoreClient::AvatarCache> cache, size_t index);

}  // namespace RankingListView
