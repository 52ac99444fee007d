/*
 * Answers a video request in one of three ways: from the scripted queue, with a failure when there
 * is no world or a card is already up, or by building a card and keeping the caller's callback
 * until the card calls finish. All three end in answer, which logs the outcome and posts the
 * callback, so it never runs inside show.
 */
#include "platform/services/desktop_rewarded_video.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/services/service_callbacks.h"
#include "platform/services/video_card.h"

namespace tl {
namespace {

// Read in both directions: scriptFrom turns a word into an outcome, answer turns an outcome into
// its log word.
constexpr std::pair<std::string_view, VideoOutcome> kOutcomeNames[] = {
    {"rewarded", VideoOutcome::rewarded},
    {"skipped", VideoOutcome::skipped},
    {"failed", VideoOutcome::failed},
};

std::string_view Trimmed(std::string_view word) {
    while (!word.empty() && word.front() == ' ')
        word.remove_prefix(1);
    while (!word.empty() && word.back() == ' ')
        word.remove_suffix(1);
    return word;
}

}  // namespace

DesktopRewardedVideo::~DesktopRewardedVideo() {
    if (GameObject* card = card_.get())
        card->world().destroy(*card);
}

void DesktopRewardedVideo::show(VideoDone done) {
    ++requests_;
    // Scripts come before the checks below, so a scripted request gets its outcome even without a
    // world.
    if (!scripted_.empty()) {
        const VideoOutcome outcome = scripted_.front();
        scripted_.pop_front();
        answer(std::move(done), outcome);
        return;
    }
    if (world_ == nullptr || card_) {
        Log::info(card_ ? "Rewarded video: one is already showing"
                        : "Rewarded video: no screen to show one on");
        answer(std::move(done), VideoOutcome::failed);
        return;
    }
    cardDone_ = std::move(done);
    card_ = &VideoCard::Build(*world_, *this, kCardSeconds);
}

bool DesktopRewardedVideo::scriptFrom(std::string_view list) {
    // Collected apart from scripted_, so "rewarded,oops" leaves the queue untouched.
    std::deque<VideoOutcome> read;
    // With <=, a trailing comma still yields an empty last word, which is refused: "skipped," has
    // size 8 and its second pass starts at 8.
    for (size_t start = 0; start <= list.size();) {
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view word = Trimmed(list.substr(start, comma - start));
        const auto known = std::find_if(std::begin(kOutcomeNames), std::end(kOutcomeNames),
                                        [word](const auto& entry) { return entry.first == word; });
        if (known == std::end(kOutcomeNames))
            return false;
        read.push_back(known->second);
        start = comma + 1;
    }
    scripted_.insert(scripted_.end(), read.begin(), read.end());
    return true;
}

void DesktopRewardedVideo::finish(VideoOutcome outcome) {
    GameObject* card = card_.get();
    if (card == nullptr)
        return;
    // Cleared before the card is destroyed and answered, so a repeated finish returns at the check
    // above.
    card_.reset();
    card->world().destroy(*card);
    answer(std::move(cardDone_), outcome);
    cardDone_ = nullptr;
}

void DesktopRewardedVideo::answer(VideoDone done, VideoOutcome outcome) const {
    for (const auto& [name, value] : kOutcomeNames) {
        if (value == outcome)
            Log::info("Rewarded video: " + std::string(name));
    }
    if (done)
        ServiceCallbacks::post([done = std::move(done), outcome] { done(outcome); });
}

}  // namespace tl
