/*
 * Refills the state block's opponent lists for each new run. CallStart drops the work of the
 * previous reset and empties the lists, PostScoreWorld polls until the score post is confirmed,
 * and GetScoreCountry then requests the country list and appends the rows. A scene-wide handle
 * lets StartOver reach the loader without knowing its object.
 */
#include "online/LoadListEnemy.h"

#include "core/Modules.h"
#include "online/ScoreClient.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace {

tl::Handle<LoadListEnemy>& SceneLoader() {
    static tl::Handle<LoadListEnemy> loader;
    return loader;
}

}  // namespace

void LoadListEnemy::describe(tl::TypeBuilder<LoadListEnemy>& type) {
    type.operation("CallStart", &LoadListEnemy::CallStart)
        .operation("PostScoreWorld", &LoadListEnemy::PostScoreWorld);
}

void LoadListEnemy::onCreate() {
    SceneLoader() = this;
}

void LoadListEnemy::onDestroy() {
    // Cleared only while it still names this loader, so a loader created since then stays
    // registered.
    if (SceneLoader() == this)
        SceneLoader().reset();
}

void LoadListEnemy::StartOver() {
    if (LoadListEnemy* loader = SceneLoader().get())
        loader->CallStart();
}

void LoadListEnemy::CallStart() {
    // A reset while the last one still waits replaces it: its retries stop, its answer is stale.
    cancelInvoke("PostScoreWorld");
    stopAllRoutines();
    ++generation_;
    // Reset before the polling starts, so the confirmation of an earlier run cannot let the list
    // request through.
    statusPost = false;
    Modules::fbAvatarEnemy.clear();
    Modules::fbNameEnemy.clear();
    Modules::fbHighScore.clear();
    if (Modules::countryEnemy == 1) {
        startRoutine(ScoreClient::ConfirmPost(statusPost, world().time()));
        PostScoreWorld();
        return;
    }
    // Friends as opponents: the social-network path of this loader reads them.
    call("PostScoreFBNew");
    call("GetScoreFBNew");
}

void LoadListEnemy::PostScoreWorld() {
    if (!statusPost) {
        invoke("PostScoreWorld", 1);
        return;
    }
    // The number goes along as an argument, so the routine remembers which reset started it.
    startRoutine(GetScoreCountry(generation_));
}

tl::Routine LoadListEnemy::GetScoreCountry(std::uint64_t generation) {
    const tl::WebRequest request = ScoreClient::RequestList(ScoreClient::ScoreList::country);
    tl::WaitUntil answered =
        ScoreClient::RequestWait([&request] { return request.isDone(); }, world().time(),
                                 Modules::requestTime, Modules::maxTime);
    co_await std::move(answered);
    // A reset during the wait has raised generation_: a routine started as 3 then finds 4 and
    // leaves without adding old rows to the newly emptied lists.
    if (generation != generation_)
        co_return;
    for (const ScoreClient::RankingRow& row :
         ScoreClient::OpponentRows(ScoreClient::ReadList(request), Modules::totalScore)) {
        // The three lists are filled in step, so one index names the same opponent in each.
        Modules::fbNameEnemy.push_back(row.name);
        Modules::fbHighScore.push_back(static_cast<float>(std::stoll(row.value)));
        Modules::fbAvatarEnemy.push_back(row.avatar);
    }
}
