/*
 * Requests rewarded videos and pays for them. ShowRewardedVideo stores the reward type and hands
 * the video service a callback; a rewarded outcome leads to VideoRewardSuccess, which pays by the
 * stored type and clears it. Skis and keys are paid from a table, resuming goes to the save-me
 * offer and coins to the achievement page. The first instance created is held in a handle, which
 * Instance() and the static toast read.
 */
#include "services/AdsManager.h"

#include <charconv>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "online/PageAchievement.h"
#include "platform/base/log.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/services/rewarded_video.h"
#include "platform/ui/toasts.h"
#include "run/MessageSaveMe.h"

namespace {

constexpr float kToastSeconds = 2.5f;

// A function-local static is built on first use, so it does not depend on the order in which other
// files' statics start.
tl::Handle<AdsManager>& instance() {
    static tl::Handle<AdsManager> single;
    return single;
}

// One thing a video adds to the player's stock, saved, with its notice.
struct StockReward {
    RewardType type;
    int& (*total)();
    void (*save)();
    // A member pointer, resolved against whatever AllLanguages::get() returns when the reward is
    // paid.
    AllLanguages::Texts AllLanguages::*notice;
};

const StockReward kStockRewards[] = {
    {RewardType::skis, []() -> int& { return Modules::totalSkis; }, &Modules::SaveSkis,
     &AllLanguages::adsAddedHoverboard},
    {RewardType::keys, []() -> int& { return Modules::totalKey; }, &Modules::SaveKey,
     &AllLanguages::adsAddedKey},
};

}  // namespace

void AdsManager::describe(tl::TypeBuilder<AdsManager>& type) {
    type.operation("ShowRewardedVideo",
                   [](AdsManager& ads, std::string_view argument) {
                       // Text that is not a number leaves this at 0, RewardType::None; "4" asks
                       // for skis.
                       int value = 0;
                       std::from_chars(argument.data(), argument.data() + argument.size(), value);
                       ads.ShowRewardedVideo(static_cast<RewardType>(value));
                   })
        .operation("VideoRewardSuccess", &AdsManager::VideoRewardSuccess);
    type.field("levelFailAdDelay", &AdsManager::levelFailAdDelay, tl::NumberRange{0, 3600});
}

AdsManager* AdsManager::Instance() {
    return instance().get();
}

void AdsManager::onCreate() {
    if (instance() && instance().get() != this) {
        // A second copy of the scene brings a second coordinator: the first one stays.
        world().destroy(gameObject());
        return;
    }
    instance() = this;
    // Only a root object is asked to survive loads; a child depends on what happens to its parent.
    if (gameObject().parent() == nullptr)
        world().keepAcrossLoads(gameObject());
}

void AdsManager::onDestroy() {
    // A rejected second copy passes through here too; the check keeps it from clearing the first
    // one's handle.
    if (instance().get() == this)
        instance().reset();
}

void AdsManager::SetStatus(ReachedPage page, int levelNum) {
    reachedPage = page;
    tl::Log::info("Reached page " + std::to_string(static_cast<int>(page)) + " at level " +
                  std::to_string(levelNum));
}

void AdsManager::SetStatusWithDelay(ReachedPage page, float delay, int levelNum) {
    // The values go in as parameters, not captures: a coroutine copies parameters into its frame,
    // while captures would die with the lambda at the end of this statement.
    startRoutine([](AdsManager& ads, ReachedPage reached, float seconds, int level) -> tl::Routine {
        const tl::WaitSeconds wait{seconds};
        co_await wait;
        ads.SetStatus(reached, level);
    }(*this, page, delay, levelNum));
}

void AdsManager::ShowRewardedVideo(RewardType type) {
    currentRewardType = type;
    // The video may end after this object is gone, so the callback holds a handle and checks it
    // instead of keeping a raw pointer.
    tl::Handle<AdsManager> self(this);
    tl::RewardedVideo::current().show([self, type](tl::VideoOutcome outcome) {
        AdsManager* ads = self.get();
        if (outcome == tl::VideoOutcome::rewarded) {
            if (ads)
                ads->VideoRewardSuccess();
            return;
        }
        tl::Log::info(outcome == tl::VideoOutcome::skipped
                          ? "The ad was skipped before reaching the end."
                          : "The ad failed to be shown.");
        // Without this the offer would wait for a reward that never comes.
        if (type == RewardType::WatchToResume)
            MessageSaveMe::ReleaseTimer();
    });
}

void AdsManager::VideoRewardSuccess() {
    tl::Log::info("VideoRewardSuccess here");
    if (currentRewardType == RewardType::WatchToResume) {
        // Cleared before the offer is told, so a completion arriving again finds None and pays
        // nothing.
        currentRewardType = RewardType::None;
        if (MessageSaveMe* offer = MessageSaveMe::instance.get())
            offer->vedioSuccessToContinue();
        return;
    }
    for (const StockReward& reward : kStockRewards) {
        if (reward.type != currentRewardType)
            continue;
        // With 3 keys in stock the total becomes 4, and it is saved before the notice appears.
        reward.total() += 1;
        reward.save();
        ShowToast(AllLanguages::Text(AllLanguages::get().*reward.notice));
    }
    if (currentRewardType == RewardType::Coins && PageAchievement::instace)
        PageAchievement::instace->CallReward(true);
    currentRewardType = RewardType::None;
}

void AdsManager::ShowToast(std::string_view text) {
    if (AdsManager* ads = Instance()) {
        tl::Toasts::show(ads->world(), text, kToastSeconds);
        return;
    }
    tl::Log::info("toast: " + std::string(text));
}
