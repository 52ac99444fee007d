// The desktop stand-in of rewarded videos: its card, the outcomes it reports on a later frame,
// and the scripted outcomes tests use.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/services/desktop_rewarded_video.h"
#include "platform/services/service_callbacks.h"
#include "platform/services/services_system.h"
#include "platform/services/video_card.h"
#include "platform/ui/button.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"
#include "tramloop_source_dir.h"

namespace tl {
namespace {

// Sets up a world with the input, services and UI systems, and collects the reported outcomes in
// the order they arrive.
class RewardedVideoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.setContentDirectory(TRAMLOOP_SOURCE_DIR "/content");
        world.addSystem<InputSystem>();
        world.addSystem<ServicesSystem>();
        registerUiComponents();
        world.addSystem<UiSystem>(world);
    }
    // The callback only appends, so an answer that comes too early, twice or not at all shows up
    // in the list.
    void Show(DesktopRewardedVideo& videos) {
        videos.show([this](VideoOutcome outcome) { outcomes.push_back(outcome); });
    }
    void Frames(int count, float seconds = 1.0f / 60) {
        for (int i = 0; i < count; ++i)
            world.step(seconds);
    }
    // Looks the card up anew on each call, so it gives null once the card is gone.
    GameObject* Card() const { return world.find(DesktopRewardedVideo::kCardName); }

    World world;
    std::vector<VideoOutcome> outcomes;
};

TEST_F(RewardedVideoTest, TheCardCountsAsWatchedAfterItsSecondsEvenWithTheClockStopped) {
    DesktopRewardedVideo videos(&world);
    world.time().timeScale = 0;
    Show(videos);
    ASSERT_NE(Card(), nullptr);
    EXPECT_TRUE(videos.showing());
    int frames = 0;
    // The limit ends the loop even if the card never closes. Within it, no answer may arrive while
    // the card is up.
    while (Card() && frames < 400) {
        EXPECT_TRUE(outcomes.empty());
        Frames(1);
        ++frames;
    }
    // 180 frames of 1/60 s are three seconds; one frame either way allows for rounding in the sum.
    EXPECT_NEAR(frames, 180, 1) << "three seconds of real time";
    EXPECT_TRUE(outcomes.empty()) << "the answer waits for a later frame";
    Frames(1);
    EXPECT_EQ(outcomes, std::vector{VideoOutcome::rewarded});
}

TEST_F(RewardedVideoTest, SkippingEndsTheCardWithoutAReward) {
    DesktopRewardedVideo videos(&world);
    Show(videos);
    Frames(30);
    Show(videos);  // a second request while the card shows
    world.find("RewardedVideoCard/buttonSkip")->getComponent<Button>()->click();
    Frames(2);
    // The second request fails while the first is still showing, so its answer comes first. Both
    // count as requests.
    EXPECT_EQ(outcomes, (std::vector{VideoOutcome::failed, VideoOutcome::skipped}));
    EXPECT_FALSE(videos.showing());
    EXPECT_EQ(videos.requests(), 2);
}

TEST_F(RewardedVideoTest, ScriptedOutcomesComeInOrderWithoutACardAndNoScreenMeansNoVideo) {
    DesktopRewardedVideo videos(&world);
    // The entries may have spaces around them, and each show uses up one.
    ASSERT_TRUE(videos.scriptFrom("failed, rewarded,skipped"));
    for (int i = 0; i < 3; ++i)
        Show(videos);
    EXPECT_EQ(Card(), nullptr);
    Frames(2);
    EXPECT_EQ(outcomes,
              (std::vector{VideoOutcome::failed, VideoOutcome::rewarded, VideoOutcome::skipped}));
    // One unknown word is enough for a refusal, even after a good one, and so is a trailing comma.
    EXPECT_FALSE(videos.scriptFrom("rewarded,watched"));
    EXPECT_FALSE(videos.scriptFrom("rewarded,"));
    EXPECT_FALSE(videos.scriptFrom(""));

    outcomes.clear();
    // Without a world there is nowhere to put a card, yet the caller still gets an answer.
    DesktopRewardedVideo screenless(nullptr);
    Show(screenless);
    Frames(2);
    EXPECT_EQ(outcomes, std::vector{VideoOutcome::failed});
}

TEST_F(RewardedVideoTest, AStandInThatGoesTakesItsCardWithIt) {
    auto videos = std::make_unique<DesktopRewardedVideo>(&world);
    Show(*videos);
    ASSERT_NE(Card(), nullptr);
    videos.reset();
    Frames(1);
    EXPECT_EQ(Card(), nullptr);
    // More than the 180 frames a card lasts, so a countdown left running would have reported by
    // now.
    Frames(200);
    EXPECT_TRUE(outcomes.empty());
}

}  // namespace
}  // namespace tl
