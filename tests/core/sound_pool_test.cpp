// One-shot sounds through the shared pool: the coin pitch chain and its timing, sounds off,
// a busy pool, music on its own player, and objects that announce themselves.

#include <optional>
#include <vector>

#include "core/PlayAudioOnEnable.h"
#include "presentation_fixture.h"

namespace {

class SoundPool : public PresentationWorld {
  protected:
    // Plays `audio` and tells the pitch of the player that took it; nullopt when none did.
    std::optional<float> playAndSee(const SoundClip& audio, bool typeCoin) {
        std::vector<bool> wasPlaying;
        for (const SoundPlayerRef& p : Modules::audioSource)
            wasPlaying.push_back(p && p->isPlaying());
        Modules::PlayAudioClipFree(audio, typeCoin);
        for (size_t i = 0; i < wasPlaying.size(); ++i) {
            const tl::SoundPlayer* p = Modules::audioSource[i].get();
            if (p && !wasPlaying[i] && p->isPlaying() && p->clip() == audio)
                return p->pitch();
        }
        return std::nullopt;
    }
};

struct CoinRun {
    const char* name;
    std::vector<double> times;                  // when each coin is taken
    std::vector<std::optional<float>> pitches;  // what each one sounds at (none: silent)
};

class CoinPitchChain : public SoundPool, public ::testing::WithParamInterface<CoinRun> {};

TEST_P(CoinPitchChain, CoinsSoundAtTheirPlaceInTheChain) {
    makePool(8);
    const SoundClip coin = clip("EatCoin");
    const CoinRun& run = GetParam();
    ASSERT_EQ(run.times.size(), run.pitches.size());
    for (size_t i = 0; i < run.times.size(); ++i) {
        advanceTo(run.times[i]);
        const std::optional<float> heard = playAndSee(coin, true);
        SCOPED_TRACE("coin " + std::to_string(i) + " at " + std::to_string(run.times[i]));
        ASSERT_EQ(heard.has_value(), run.pitches[i].has_value());
        if (heard) {
            EXPECT_NEAR(*heard, *run.pitches[i], 1e-5);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Timings, CoinPitchChain,
    ::testing::Values(
        CoinRun{"TwoCoinsWithinATenthGiveOneSound", {1.0, 1.05}, {0.75f, std::nullopt}},
        CoinRun{"QuickCoinsRiseAndStayAtTheTop",
                {1.0, 1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.4},
                {0.75f, 0.79f, 0.83f, 0.87f, 0.91f, 0.95f, 0.95f, 0.95f}},
        CoinRun{
            "APauseOfHalfASecondStartsAgain", {1.0, 1.2, 1.7, 1.9}, {0.75f, 0.79f, 0.75f, 0.79f}},
        CoinRun{"ALongerPauseStartsAgain", {1.0, 1.2, 3.0}, {0.75f, 0.79f, 0.75f}},
        CoinRun{
            "ASilencedCoinDoesNotRaiseThePitch", {1.0, 1.05, 1.25}, {0.75f, std::nullopt, 0.79f}},
        CoinRun{"ATenthApartIsAllowed", {1.0, 1.125, 1.25}, {0.75f, 0.79f, 0.83f}}),
    [](const ::testing::TestParamInfo<CoinRun>& param) { return param.param.name; });

TEST_F(SoundPool, TheFirstCoinOfARunStartsAtTheBottomAndOtherSoundsPlayAtPitchOne) {
    makePool(4);
    advanceTo(2.0);
    EXPECT_FLOAT_EQ(Modules::pitchCoin, 0.95f);  // as a run starts
    EXPECT_EQ(playAndSee(clip("EatCoin"), true), 0.75f);
    EXPECT_EQ(playAndSee(clip("Button"), false), 1.0f);
    advanceTo(2.2);
    EXPECT_NEAR(playAndSee(clip("EatCoin"), true).value_or(0), 0.79f, 1e-5);
}

// The game clock adds up float frame lengths: five 0.02 s frames are a hair under a tenth, and
// after an hour of play a tenth in float seconds is off by a few ten-thousandths.
TEST_F(SoundPool, CoinsATenthApartAllSoundAtTheStartAndAfterAnHourOfPlay) {
    makePool(8);
    const SoundClip coin = clip("EatCoin");
    for (const double start : {1.0, 3600.0}) {
        SCOPED_TRACE("from " + std::to_string(start) + " s");
        Modules::oldTime = 0;
        Modules::oldTimePlayCoin = 0;
        world.time().time = start;
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(playAndSee(coin, true).value_or(0), 0.75f + 0.04f * static_cast<float>(i),
                        1e-5)
                << "coin " << i;
            for (int frame = 0; frame < 5; ++frame)
                world.step(0.02f);
        }
    }
}

TEST_F(SoundPool, WithSoundsOffNothingPlaysAndTheChainStandsStill) {
    makePool(4);
    Modules::volumeAction = 0;
    advanceTo(1.0);
    EXPECT_FALSE(playAndSee(clip("EatCoin"), true));
    EXPECT_FALSE(playAndSee(clip("Button"), false));
    EXPECT_EQ(Modules::oldTime, 0);
    EXPECT_EQ(Modules::oldTimePlayCoin, 0);
    EXPECT_FLOAT_EQ(Modules::pitchCoin, 0.95f);
}

TEST_F(SoundPool, ASoundIsDroppedWhenEveryPlayerIsBusy) {
    makePool(2);
    const SoundClip tune = clip("Background");
    advanceTo(1.0);
    ASSERT_TRUE(playAndSee(tune, false));
    ASSERT_TRUE(playAndSee(tune, false));

    EXPECT_FALSE(playAndSee(clip("Button"), false));
    // A dropped coin still moves the chain on but does not count as a coin sound.
    EXPECT_FALSE(playAndSee(clip("EatCoin"), true));
    EXPECT_FLOAT_EQ(Modules::pitchCoin, 0.75f);
    EXPECT_NEAR(Modules::oldTime, 1.0, 1e-6);
    EXPECT_EQ(Modules::oldTimePlayCoin, 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pool(i).clip(), tune);
        EXPECT_TRUE(pool(i).isPlaying());
    }

    // The first player in list order that is free again takes the next sound.
    pool(1).Stop();
    runFrames(1);
    EXPECT_TRUE(playAndSee(clip("Button"), false));
    EXPECT_EQ(pool(1).clip(), clip("Button"));
}

TEST_F(SoundPool, PlayersThatCannotPlayArePassedOver) {
    tl::GameObject& off = world.createObject("OffPool");
    Modules::audioSource.emplace_back(&off.addComponent<tl::SoundPlayer>());
    off.setActive(false);
    tl::GameObject& gone = world.createObject("GonePool");
    Modules::audioSource.emplace_back(&gone.addComponent<tl::SoundPlayer>());
    world.destroy(gone);
    makePool(1);

    EXPECT_TRUE(playAndSee(clip("Button"), false));
    EXPECT_TRUE(pool(2).isPlaying());
}

TEST_F(SoundPool, WithoutAPoolNothingPlaysAndNothingBreaks) {
    Modules::PlayAudioClipFree(clip("EatCoin"), true);
    Modules::PlayAudioClipFree(nullptr, false);
    EXPECT_EQ(Modules::oldTime, 0);
}

TEST_F(SoundPool, MusicLoopsOnItsOwnPlayerAtTheMusicVolume) {
    makePool(2);
    tl::GameObject& page = world.createObject("MainGame");
    Modules::volumeAction = 0;
    Modules::PlayAudioClipLoop(clip("Background"), &page);
    tl::SoundPlayer* music = page.getComponent<tl::SoundPlayer>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    EXPECT_EQ(music->volume(), 1.0f);

    // Music off: the same player goes on silently while one-shot sounds still play.
    Modules::volumeAction = 1;
    Modules::volumeBackground = 0;
    Modules::PlayAudioClipLoop(clip("Background"), &page);
    EXPECT_EQ(page.components().size(), 1u);
    EXPECT_EQ(music->volume(), 0.0f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(playAndSee(clip("Button"), false));
}

TEST_F(SoundPool, AnAnnouncingObjectPlaysTheBonusTextSoundEachTimeItIsShown) {
    loadScene(R"({"objects": [{"name": "Banner", "active": false,
                               "components": [{"type": "PlayAudioOnEnable"}]}]})");
    makePool(2);
    Modules::audioBonusText = clip("BonusText");
    tl::GameObject& banner = *world.find("Banner");
    EXPECT_FALSE(pool(0).isPlaying());

    banner.setActive(true);
    EXPECT_TRUE(pool(0).isPlaying());
    EXPECT_EQ(pool(0).clip(), Modules::audioBonusText);
    EXPECT_EQ(pool(0).pitch(), 1.0f);

    banner.setActive(false);
    banner.setActive(true);
    EXPECT_TRUE(pool(1).isPlaying());
    EXPECT_EQ(pool(1).clip(), Modules::audioBonusText);
}

}  // namespace
