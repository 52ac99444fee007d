#pragma once
// The advert and reward coordinator: the single object the game asks for rewarded videos. It
// keeps what the running video pays (`currentRewardType`), asks the platform's video service
// for the video, and pays when the video was watched to the end. It also carries the toast the
// whole game shows its short notices with.
//
// One instance lives for the whole process (it survives scene loads); AdsManager::Instance()
// reaches it. The page reports and interstitial rules of the coordinator are not built yet:
// this is the reward side only.

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

// What a watched rewarded video pays.
enum class RewardType : int {
    None = 0,
    Coins = 1,
    Unlock = 2,
    WatchToResume = 3,
    skis = 4,
    keys = 5,
};

class AdsManager : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "AdsManager";
    static void describe(tl::TypeBuilder<AdsManager>& type);

    // ---- the single instance ----------------------------------------------------------------
    // The instance created first; none before the scene that holds it is loaded.
    static AdsManager* Instance();

    // ---- state ----------------------------------------------------------------------------
    RewardType currentRewardType = RewardType::None;

    // ---- rewarded videos ------------------------------------------------------------------
    // Remembers what the video pays and asks for one; the payment follows when it is watched.
    void ShowRewardedVideo(RewardType type);
    // Pays `currentRewardType` once: a second completion pays nothing.
    void VideoRewardSuccess();

    // ---- notices --------------------------------------------------------------------------
    // A short message on screen (logged when there is no screen).
    static void ShowToast(std::string_view text);

  protected:
    void onCreate() override;
    void onDestroy() override;
};
