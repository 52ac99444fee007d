#pragma once
// The score-server requests of the game, one copy shared by the rankings page, the opponent
// loader and the online dialog: the post of the best score and the online race counters, the
// three top lists and their rows, the avatar pictures of the rows, and the request wait.
//
// One post runs at a time: asking while one runs joins it. When the server confirms a post
// ("Done", exactly), the counters it carried are taken off the state block's, so races counted
// while it was on its way go with the next post. Every request has the web layer's time-out; a
// request that fails is handled as the server's refusal.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_types.h"
#include "platform/scene/routine.h"
#include "platform/scene/time.h"
#include "platform/web/web_request.h"

namespace ScoreClient {

// ---- what the player is known by ------------------------------------------------------------
// A stable one-way digest of the device id under a prefix of this game, so the server never
// sees the id itself (the save scrambling key is cut from it); "Null" when the device reports
// the id "Null".
std::string UserId();
// The stored country code; "Null" when none is stored.
std::string Country();
// The post's fields in their order, from the state block as it is now.
std::vector<tl::WebField> PostForm();

// ---- the post ---------------------------------------------------------------------------------
class ScorePost {
  public:
    // A post that was never sent (the device has no id): confirmed at once.
    ScorePost() : settled_(true), confirmed_(true) {}
    ScorePost(tl::WebRequest request, int win, int lose, int fail)
        : request_(std::move(request)), sentWin_(win), sentLose_(lose), sentFail_(fail) {}

    // Finished; the first look at a finished post settles it, taking the sent counters off the
    // state block's when the server confirmed it.
    bool isDone();
    bool confirmed() const { return confirmed_; }

  private:
    tl::WebRequest request_;
    int sentWin_ = 0, sentLose_ = 0, sentFail_ = 0;
    bool settled_ = false;
    bool confirmed_ = false;
};
// The post running now, or a new one of the state block's values.
std::shared_ptr<ScorePost> PostScore();
// A component's post: posts (or joins the post running), waits with the request wait of the
// state block's timing, and sets `statusPost` to whether the server confirmed it. Run it as a
// routine of the component that owns `statusPost`.
tl::Routine ConfirmPost(bool& statusPost, const tl::Time& time);
// Forgets the post running now (tests; a new process).
void ForgetPost();

// ---- lists ------------------------------------------------------------------------------------
enum class ScoreList { world, country, multiplayer };

// One line of a list answer; `rank` is its line position from 1, blank lines counted.
struct RankingRow {
    std::string name;
    std::string avatar;
    std::string value;
    int rank = 0;
    bool operator==(const RankingRow&) const = default;
};

// Asks for the first 30 rows of `list` (the country list of the stored country).
tl::WebRequest RequestList(ScoreList list);
// The rows of a finished list request: none when it failed or answered "null" or nothing. A
// line loses one trailing carriage return; lines with fewer than three fields are skipped.
std::vector<RankingRow> ReadList(const tl::WebRequest& request);
std::vector<RankingRow> ParseList(std::string_view text);
// The rows that are opponents for a best score of `best`: a value of digits only, at least the
// best. In the order received.
std::vector<RankingRow> OpponentRows(const std::vector<RankingRow>& rows, float best);

// ---- avatars ----------------------------------------------------------------------------------
// An address worth fetching: http or https, not "Null".
bool IsAvatarAddress(std::string_view address);
tl::WebRequest RequestAvatar(std::string_view address);
// The avatar of a finished request: its lower-left 128 x 128 pixels at most; none when the
// request failed or the answer is no picture (the row keeps its default).
std::shared_ptr<const tl::Image> ReadAvatar(const tl::WebRequest& request);
// The pictures of one shown list, one entry per row (empty until its avatar arrives).
using AvatarCache = std::vector<std::shared_ptr<const tl::Image>>;

// ---- the request wait -------------------------------------------------------------------------
// Waits until `done`: checked every `requestTime` seconds of game time until `maxTime` has been
// counted, then every frame. The web layer's time-out bounds the whole. Keep the wait in a named
// local and co_await that: GCC 12 destroys the temporaries of a co_await operand twice, which
// frees what a temporary's captures hold.
tl::WaitUntil RequestWait(std::function<bool()> done, const tl::Time& time, float requestTime,
                          float maxTime);

}  // namespace ScoreClient
