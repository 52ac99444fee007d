/*
 * Builds a ranking list from a template and swaps it for the one on screen. Replace is the entry
 * point after an answer: it makes a new avatar cache, destroys the old list, calls Show for the
 * new one and starts one LoadAvatar routine per row. Row number, avatar reference and cache slot
 * share one index throughout.
 */
#include "online/RankingListView.h"

#include "core/Modules.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace RankingListView {
namespace {

void SetText(tl::GameObject& row, const char* child, const std::string& text, bool plain) {
    tl::GameObject* label = row.findChild(child);
    tl::Text* shown = label ? label->getComponent<tl::Text>() : nullptr;
    if (!shown)
        return;
    // Turned off before the text is set, so the label never holds a remote name while mark-up is
    // still enabled.
    if (plain)
        shown->richText = false;
    shown->setText(text);
}

void FillRow(tl::GameObject& row, const ScoreClient::RankingRow& ranking, bool oddPosition) {
    SetText(row, "Name", ranking.name, true);
    SetText(row, "Score", ranking.value, true);
    SetText(row, "Index", std::to_string(ranking.rank), false);
    // Positions count from 0, so the second, fourth and sixth rows are coloured.
    if (oddPosition) {
        if (auto* background = row.getComponent<tl::UiImage>())
            background->color = Modules::colorListLine;
    }
}

}  // namespace

ShownList Show(tl::World& world, const ObjectRef& listTemplate, const ObjectRef& parent,
               tl::Vec3 anchor, const std::vector<ScoreClient::RankingRow>& rows) {
    ShownList shown;
    if (!listTemplate)
        return shown;
    tl::GameObject& list = world.instantiate(*listTemplate, parent.get());
    list.setActive(true);
    list.transform().setLocalPosition(anchor);
    shown.list = &list;
    tl::GameObject* content = list.findChild("Content");
    tl::GameObject* item = content ? content->findChild("Item") : nullptr;
    // A template without "Content" or "Item" still yields its list, but with no rows and no avatar
    // targets.
    if (!item)
        return shown;
    auto* itemRect = item->getComponent<tl::UiRect>();
    const tl::Vec2 first = itemRect ? itemRect->anchoredPosition() : tl::Vec2{0, 0};
    const float rowHeight = itemRect ? itemRect->sizeDelta.y : 0;
    item->setActive(!rows.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        // Later rows are cloned from the first after it was filled. That works because FillRow
        // rewrites the texts, and row 0 never takes the line colour that its copies would inherit.
        tl::GameObject& row = i == 0 ? *item : world.instantiate(*item, content);
        if (i > 0)
            row.setName("Item (" + std::to_string(i + 1) + ")");  // each row by its own path
        // With the first row at y -40 and a height of 80, the third row (i = 2) lands at -200.
        if (auto* rect = row.getComponent<tl::UiRect>())
            rect->setAnchoredPosition({first.x, first.y - rowHeight * static_cast<float>(i)});
        FillRow(row, rows[i], i % 2 == 1);
        tl::GameObject* avatar = row.findChild("Avatar");
        // Added even when the row has no "Avatar", so that the indexes keep matching the rows.
        shown.avatars.emplace_back(avatar);
    }
    // The content is as tall as its rows, and the tab body's scroll list moves it.
    if (auto* contentRect = content->getComponent<tl::UiRect>())
        contentRect->sizeDelta.y = rowHeight * static_cast<float>(rows.size());
    if (tl::ScrollList* scroll = parent ? parent->getComponent<tl::ScrollList>() : nullptr)
        scroll->content = content;
    return shown;
}

void Replace(tl::Component& owner, const ObjectRef& listTemplate, const ObjectRef& parent,
             tl::Vec3 anchor, const std::vector<ScoreClient::RankingRow>& rows, ObjectRef& shown,
             std::shared_ptr<ScoreClient::AvatarCache>& avatars, bool loadAvatars) {
    if (rows.empty())
        return;
    // A new cache rather than a cleared one: routines still loading for the old list hold the old
    // cache and cannot write into the new slots.
    avatars = std::make_shared<ScoreClient::AvatarCache>(rows.size());
    if (shown)
        owner.world().destroy(*shown);
    const ShownList list = Show(owner.world(), listTemplate, parent, anchor, rows);
    shown = list.list;
    for (size_t i = 0; loadAvatars && i < list.avatars.size(); ++i)
        owner.startRoutine(LoadAvatar(rows[i].avatar, list.avatars[i], avatars, i));
}

// The parameters are taken by value because the routine outlives the call, and the caller's rows
// are gone by the time it resumes.
tl::Routine LoadAvatar(std::string address, ObjectRef target,
                       std::shared_ptr<ScoreClient::AvatarCache> cache, size_t index) {
    tl::WebRequest request = ScoreClient::RequestAvatar(address);
    if (!request.valid())
        co_return;
    tl::WaitUntil answered{[&request] { return request.isDone(); }};
    co_await std::move(answered);
    const std::shared_ptr<const tl::Image> picture = ScoreClient::ReadAvatar(request);
    // Checked after the wait, during which a newer answer may have destroyed the row along with
    // its list.
    if (!picture || !target)
        co_return;
    if (cache && index < cache->size())
        (*cache)[index] = picture;
    if (auto* image = target->getComponent<tl::UiImage>())
        image->setPicture(picture);
}

}  // namespace RankingListView
