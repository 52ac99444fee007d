#pragma once
// The advert and reward coordinator: the single object the game asks for rewarded videos. It
// keeps what the running video pays (`currentRewardType`), asks the platform's video service
// for the video, and pays when the video was watched to the end. It also carries the toast the
// whole game shows its short notices with.
//
// It also hears which page the player reached (SetStatus), the moment the interstitial rules
// decide on; those rules are not built yet, so a reached page is only remembered and logged.
//
// One instance lives for the whole process (it survives scene loads); AdsManager::Instance()
// reaches it.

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

// The page reported to the coordinator.
enum class ReachedPage : int {
    None = 0,
    Menu = 1,
    InGame = 2,
    LevelComplete = 3,
    LevelFail = 4,
    Others = 5,
};

class AdsManager : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "AdsManager";
    static void describe(tl::TypeBuilder<AdsManager>& type);

    // ---- the single instance ----------------------------------------------------------------
    // The instance created first; none before the scene that holds it is loaded.
    static AdsManager* Instance();

    // ---- configuration --------------------------------------------------------------------
    // Seconds between the end of a run and its page report.
    float levelFailAdDelay = 0;

    // ---- state ----------------------------------------------------------------------------
    RewardType currentRewardType = RewardType::None;
    ReachedPage reachedPage = ReachedPage::None;

    // ---- page reports ---------------------------------------------------------------------
    void SetStatus(ReachedPage page, int levelNum);
    // SetStatus after `delay` seconds of game time.
    void SetStatusWithDelay(ReachedPage page, float delay, int levelNum);

    // ---- rewarded videos ------------------------------------------------------------------
    // Remembers what the video pays and asks for one; the payment follows when it is watched.
    // A video for the save-me offer that ends without a reward lets the offer count on.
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
