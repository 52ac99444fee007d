/*
 * Sends the game's requests through tl::WebClient and turns the answers into rows and images.
 * ConfirmPost gets its post from PostScore, which keeps one in a shared slot, and waits through
 * RequestWait, whose checks call isDone(); that call settles the post and lowers the counters in
 * Modules. Lists and avatars take two steps: a Request function returns the tl::WebRequest, and
 * the matching Read function gives nothing until it is done.
 */
#include "online/ScoreClient.h"

#include <algorithm>
#include <cmath>

#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "platform/base/rounding.h"
#include "platform/device/device.h"
#include "platform/device/sha256.h"
#include "platform/web/web_client.h"
#include "platform/web/web_picture.h"

namespace ScoreClient {
namespace {

constexpr const char* kTable = "useTramloop";
constexpr const char* kListLength = "30";
// Only the digest of the device id leaves the device; the prefix keeps it this game's own.
constexpr std::string_view kUserIdPrefix = "tramloop-score-user:";
constexpr int kAvatarSide = 128;
constexpr int kLargestAvatarPicture = 1024;  // pixels a side
constexpr std::size_t kLargestAvatarFile = 256 * 1024;

// The slot keeps a finished post until PostScore() or ForgetPost() clears or replaces it, so a
// pointer here does not mean that a post is still on its way.
std::shared_ptr<ScorePost>& RunningPost() {
    static std::shared_ptr<ScorePost> running;
    return running;
}

std::string NullWhenEmpty(std::string text) {
    return text.empty() ? "Null" : text;
}

}  // namespace

std::string UserId() {
    const std::string device = tl::Device::uniqueId();
    // "Null" is passed on undigested because PostScore() compares with it to decide whether to
    // send; a digest of 64 hex digits can never equal it.
    if (device == "Null")
        return device;
    return tl::sha256Hex(std::string(kUserIdPrefix) + device);
}

std::string Country() {
    return NullWhenEmpty(SaveLoadData::LoadData("CodeCountry", true));
}

std::vector<tl::WebField> PostForm() {
    return {{"table", kTable},
            {"idUser", UserId()},
            {"name", Modules::fbName},
            {"avatar", NullWhenEmpty(Modules::fbLinkAvatar)},
            {"score", std::to_string(tl::roundToInt64(Modules::totalScore))},
            {"country", Country()},
            {"win", std::to_string(Modules::winNow)},
            {"lose", std::to_string(Modules::loseNow)},
            {"fail", std::to_string(Modules::failNow)}};
}

bool ScorePost::isDone() {
    // Several waiters can share one post, so the counters must come off at the first look only;
    // later looks stop here.
    if (settled_)
        return true;
    if (!request_.isDone())
        return false;
    settled_ = true;
    confirmed_ = request_.error().empty() && request_.text() == "Done";
    if (confirmed_) {
        // With 5 wins now and 3 sent, 2 stay for the next post. The floor of 0 covers a counter
        // that was lowered in the meantime.
        Modules::winNow = std::max(0, Modules::winNow - sentWin_);
        Modules::loseNow = std::max(0, Modules::loseNow - sentLose_);
        Modules::failNow = std::max(0, Modules::failNow - sentFail_);
    }
    // The error and the text must be read before this; from here on only the two flags answer.
    request_.release();
    return true;
}

std::shared_ptr<ScorePost> PostScore() {
    std::shared_ptr<ScorePost>& running = RunningPost();
    // isDone() also settles a finished post, so its counters are off before PostForm() reads them
    // below; otherwise the same races would be sent again.
    if (running && !running->isDone())
        return running;
    if (UserId() == "Null") {
        running.reset();
        return std::make_shared<ScorePost>();
    }
    // The counters given to the post must be the ones in its form, since isDone() later takes off
    // exactly these.
    running =
        std::make_shared<ScorePost>(tl::WebClient::current().post(Modules::linkPost, PostForm()),
                                    Modules::winNow, Modules::loseNow, Modules::failNow);
    return running;
}

tl::Routine ConfirmPost(bool& statusPost, const tl::Time& time) {
    const std::shared_ptr<ScorePost> post = PostScore();
    tl::WaitUntil settled = RequestWait([post] { return post->isDone(); }, time,
                                        Modules::requestTime, Modules::maxTime);
    co_await std::move(settled);
    statusPost = post->confirmed();
}

void ForgetPost() {
    RunningPost().reset();
}

tl::WebRequest RequestList(ScoreList list) {
    std::vector<tl::WebField> form = {{"table", kTable}, {"limit", kListLength}};
    const std::string* address = &Modules::linkGet;
    if (list == ScoreList::country) {
        form.push_back({"country", Country()});
        address = &Modules::linkGetCountry;
    } else if (list == ScoreList::multiplayer) {
        address = &Modules::linkGetDataMultiplayer;
    }
    return tl::WebClient::current().post(*address, form);
}

std::vector<RankingRow> ReadList(const tl::WebRequest& request) {
    if (!request.isDone() || !request.error().empty())
        return {};
    return ParseList(request.text());
}

std::vector<RankingRow> ParseList(std::string_view text) {
    std::vector<RankingRow> rows;
    if (text == "null" || text.empty())
        return rows;
    int line = 0;
    for (const std::string& full : Modules::Split(std::string(text), '\n')) {
        // Counted before any line is skipped: of "a;b;9", "x" and "c;d;7" the two rows kept have
        // ranks 1 and 3.
        ++line;
        std::string_view content = full;
        if (content.ends_with('\r'))
            content.remove_suffix(1);
        if (content.empty())
            continue;
        const std::vector<std::string> fields = Modules::Split(std::string(content), ';');
        if (fields.size() < 3)
            continue;
        rows.push_back({fields[0], fields[1], fields[2], line});
    }
    return rows;
}

std::vector<RankingRow> OpponentRows(const std::vector<RankingRow>& rows, float best) {
    std::vector<RankingRow> opponents;
    for (const RankingRow& row : rows) {
        // Ten digits reach 9999999999 at most, which fits a long long, so stoll cannot throw. "-5"
        // and "1.5" are dropped.
        const bool digits = !row.value.empty() && row.value.size() <= 10 &&
                            row.value.find_first_not_of("0123456789") == std::string::npos;
        if (digits && static_cast<float>(std::stoll(row.value)) >= best)
            opponents.push_back(row);
    }
    return opponents;
}

bool IsAvatarAddress(std::string_view address) {
    return address != "Null" && tl::WebClient::isWebAddress(address);
}

tl::WebRequest RequestAvatar(std::string_view address) {
    if (!IsAvatarAddress(address))
        return {};
    return tl::WebClient::current().get(address, {.maxBytes = kLargestAvatarFile});
}

std::shared_ptr<const tl::Image> ReadAvatar(const tl::WebRequest& request) {
    if (!request.isDone() || !request.error().empty())
        return nullptr;
    const std::optional<tl::Image> picture =
        tl::decodeWebPicture(request.text(), kLargestAvatarPicture);
    if (!picture)
        return nullptr;
    return std::make_shared<const tl::Image>(tl::cropLowerLeft(*picture, kAvatarSide, kAvatarSide));
}

tl::WaitUntil RequestWait(std::function<bool()> done, const tl::Time& time, float requestTime,
                          float maxTime) {
    const double start = time.time;
    const double step = requestTime;
    // `time` is captured by reference and must outlive the wait.
    return tl::WaitUntil{
        [done = std::move(done), &time, start, step, maxTime, nextCheck = start + step]() mutable {
            // A step of 0 or less is caught here, before the division below.
            if (step <= 0 || time.time - start >= maxTime)
                return done();
            if (time.time < nextCheck)
                return false;
            // Checks stay on a grid from the start, and missed ones are not made up: with start 10
            // and step 0.5, a frame at 11.7 gives floor(3.4) + 1 = 4, so the next check is at 12.
            nextCheck = start + step * (std::floor((time.time - start) / step) + 1);
            return done();
        }};
}

}  // namespace ScoreClient
