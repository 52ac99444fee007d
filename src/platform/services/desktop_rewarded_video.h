#pragma once
// Rewarded videos on a desktop without an advert network: a short full-screen card stands in
// for the video. It fills a bar over kCardSeconds of real time (it keeps going while the game's
// clock is stopped) and then counts as watched; its skip button ends it early. Without a world
// to show the card in, every video fails, as a network with no advert to show would answer.
//
// Tests script the outcomes of the next requests (in code, or for the executable through the
// setting TRAMLOOP_REWARDED_VIDEO, a comma-separated list such as "rewarded,skipped,failed");
// a scripted request shows no card and is answered on the next frame.

#include <deque>
#include <string_view>

#include "platform/scene/handle.h"
#include "platform/services/rewarded_video.h"

namespace tl {

class World;
class GameObject;

class DesktopRewardedVideo : public RewardedVideo {
  public:
    static constexpr float kCardSeconds = 3;
    // The card's root object in the world, "RewardedVideoCard/buttonSkip" its skip button.
    static constexpr std::string_view kCardName = "RewardedVideoCard";

    explicit DesktopRewardedVideo(World* world) : world_(world) {}
    DesktopRewardedVideo(const DesktopRewardedVideo&) = delete;
    DesktopRewardedVideo& operator=(const DesktopRewardedVideo&) = delete;
    // A card still on screen goes with its stand-in.
    ~DesktopRewardedVideo() override;

    void show(VideoDone done) override;
    bool showing() const override { return static_cast<bool>(card_); }

    // ---- scripted outcomes ----------------------------------------------------------------
    void scriptNext(VideoOutcome outcome) { scripted_.push_back(outcome); }
    // Appends the outcomes of a comma-separated list; false (nothing appended) when a word is
    // not "rewarded", "skipped" or "failed".
    bool scriptFrom(std::string_view list);
    // Requests asked for so far, refused and scripted ones included.
    int requests() const { return requests_; }

    // ---- used by the card -----------------------------------------------------------------
    // Ends the card on screen with `outcome`; nothing when none is showing.
    void finish(VideoOutcome outcome);

  private:
    void answer(VideoDone done, VideoOutcome outcome) const;

    World* world_;
    std::deque<VideoOutcome> scripted_;
    Handle<GameObject> card_;
    VideoDone cardDone_;
    int requests_ = 0;
};

}  // namespace tl
