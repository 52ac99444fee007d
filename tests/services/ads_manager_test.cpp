// The advert coordinator's reward side: what a watched video pays, once, and what a skipped or
// failed one does not.

#include <gtest/gtest.h>

#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/services/desktop_rewarded_video.h"
#include "platform/services/services_system.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temp_dir.h"
#include "services/AdsManager.h"

namespace tl::test {
namespace {

// Plays scripted videos through an AdsManager and checks the key and hoverboard counts afterwards.
// SetUp opens a settings store in a temporary folder and resets Modules before it installs the
// scripted player and creates the coordinator. Watch then queues an outcome, asks for a video and
// steps the world until the result is in. The store, the player and Modules are reached through
// static calls and outlive one test, so TearDown resets them.
class AdsRewards : public ::testing::Test {
  protected:
    void SetUp() override {
        SettingsStore::openCurrent(dir.path());
        Modules::RestoreInitialValues();
        world.addSystem<ServicesSystem>();
        auto scripted = std::make_unique<DesktopRewardedVideo>(nullptr);
        // The raw pointer is taken before the move hands ownership to RewardedVideo; it must not
        // be used once TearDown has replaced the current player.
        videos = scripted.get();
        RewardedVideo::setCurrent(std::move(scripted));
        ads = &world.createObject("AdsManager").addComponent<AdsManager>();
        world.step(1.0f / 60);
    }
    void TearDown() override {
        RewardedVideo::setCurrent(nullptr);
        Modules::RestoreInitialValues();
        SettingsStore::setCurrent(nullptr);
    }
    void Watch(RewardType type, VideoOutcome outcome) {
        videos->scriptNext(outcome);
        ads->ShowRewardedVideo(type);
        for (int i = 0; i < 2; ++i)
            world.step(1.0f / 60);
    }

    TempDir dir;
    World world;
    DesktopRewardedVideo* videos = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(AdsRewards, AWatchedVideoPaysItsOneKeyOrHoverboardAndSavesIt) {
    const struct {
        RewardType type;
        VideoOutcome outcome;
        int keys, skis;
    } cases[] = {
        {RewardType::keys, VideoOutcome::rewarded, 1, 0},
        {RewardType::skis, VideoOutcome::rewarded, 1, 1},
        {RewardType::keys, VideoOutcome::skipped, 1, 1},
        {RewardType::skis, VideoOutcome::failed, 1, 1},
        {RewardType::None, VideoOutcome::rewarded, 1, 1},
    };
    // The rows share one run and their numbers are totals since this point. The skis row therefore
    // still expects keys + 1 from the row before it, and reordering rows changes what they must
    // expect.
    const int keys = Modules::totalKey, skis = Modules::totalSkis;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Watch(c.type, c.outcome);
        EXPECT_EQ(Modules::totalKey, keys + c.keys);
        EXPECT_EQ(Modules::totalSkis, skis + c.skis);
    }
    EXPECT_EQ(SaveLoadData::LoadData("SaveKey", true), std::to_string(keys + 1));
    EXPECT_EQ(SaveLoadData::LoadData("SaveSkis", true), std::to_string(skis + 1));
}

TEST_F(AdsRewards, ASecondCompletionPaysNothing) {
    const int keys = Modules::totalKey;
    Watch(RewardType::keys, VideoOutcome::rewarded);
    EXPECT_EQ(ads->currentRewardType, RewardType::None);
    // The reward type is already None here, so a repeated success call finds nothing to pay and
    // the total stays at keys + 1.
    ads->VideoRewardSuccess();
    EXPECT_EQ(Modules::totalKey, keys + 1);
}

TEST_F(AdsRewards, TheFirstCoordinatorIsTheOneAndASecondCopyGoes) {
    EXPECT_EQ(AdsManager::Instance(), ads);
    GameObject& second = world.createObject("AdsManager2");
    second.addComponent<AdsManager>();
    world.step(1.0f / 60);
    EXPECT_EQ(AdsManager::Instance(), ads);
    EXPECT_EQ(world.find("AdsManager2"), nullptr);
}

}  // namespace
}  // namespace tl::test
