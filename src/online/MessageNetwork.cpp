/*
 * Loads the multiplayer ranking in three linked steps: StartLoadRanking begins the score post,
 * PostDataMultiplayer polls statusPost, and GetDataMultiplayer requests the list and hands its
 * rows to RankingListView. Opening the panel raises generation_, and the number a request carries
 * decides whether its answer may still change the panel.
 */
#include "online/MessageNetwork.h"

#include "core/Modules.h"
#include "online/RankingListView.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

void MessageNetwork::describe(tl::TypeBuilder<MessageNetwork>& type) {
    type.field("panelRanking", &MessageNetwork::panelRanking)
        .field("listTempMultiplayer", &MessageNetwork::listTempMultiplayer)
        .field("parentListMultiplayer", &MessageNetwork::parentListMultiplayer)
        .field("pointListMultiplayer", &MessageNetwork::pointListMultiplayer)
        .field("textLoading", &MessageNetwork::textLoading)
        .operation("StartLoadRanking", &MessageNetwork::StartLoadRanking)
        .operation("PostDataMultiplayer", &MessageNetwork::PostDataMultiplayer);
}

void MessageNetwork::StartLoadRanking() {
    // A retry left from the previous opening would pick up the new generation_, so its request
    // would pass the stale check and load the list a second time.
    cancelInvoke("PostDataMultiplayer");
    // If opening 1 sent a request and opening 2 raises the count to 2, the late answer still
    // carries 1 and is dropped.
    ++generation_;
    statusPost = false;
    startRoutine(ScoreClient::ConfirmPost(statusPost, world().time()));
    PostDataMultiplayer();
}

void MessageNetwork::PostDataMultiplayer() {
    if (!statusPost) {
        invoke("PostDataMultiplayer", 1);
        return;
    }
    startRoutine(GetDataMultiplayer(generation_));
}

tl::Routine MessageNetwork::GetDataMultiplayer(std::uint64_t generation) {
    const tl::WebRequest request = ScoreClient::RequestList(ScoreClient::ScoreList::multiplayer);
    // The predicate refers to the request, which lives in the routine's frame and so outlasts the
    // wait.
    tl::WaitUntil answered =
        ScoreClient::RequestWait([&request] { return request.isDone(); }, world().time(),
                                 Modules::requestTime, Modules::maxTime);
    co_await std::move(answered);
    const std::vector<ScoreClient::RankingRow> rows = ScoreClient::ReadList(request);
    if (generation != generation_ || rows.empty())
        co_return;  // a stale answer, or none: the loading text stays
    // Avatars load while this dialog's own ranking panel is shown.
    const bool panelShown = panelRanking && panelRanking->activeInHierarchy();
    RankingListView::Replace(*this, listTempMultiplayer, parentListMultiplayer,
                             pointListMultiplayer, rows, panelTopMultiplayer, listAvatarMultiPlayer,
                             panelShown);
    if (textLoading)
        textLoading->setActive(false);
}
