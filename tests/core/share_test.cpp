// Sharing the game through the social network stand-in: what is shared, and answers that
// arrive on a later frame.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ShareLinks.h"
#include "localization/AllLanguages.h"
#include "platform/base/log.h"
#include "platform/services/desktop_social_network.h"
#include "platform/services/service_callbacks.h"
#include "platform/storage/settings_store.h"
#include "presentation_fixture.h"

namespace {

class Sharing : public PresentationWorld {
  protected:
    void SetUp() override {
        PresentationWorld::SetUp();
        auto standIn = std::make_unique<tl::DesktopSocialNetwork>();
        // The pointer is taken before the move, which hands ownership to SocialNetwork and leaves
        // standIn empty.
        network = standIn.get();
        tl::SocialNetwork::setCurrent(std::move(standIn));
    }
    void TearDown() override {
        // The links are static and outlive the test, so they are cleared here to keep them from
        // reaching the next one.
        ShareLinks::current() = {};
        PresentationWorld::TearDown();
    }
    tl::DesktopSocialNetwork* network = nullptr;
};

TEST_F(Sharing, TheShareCarriesTheTitleAndTheLocalizedScoreLine) {
    Modules::totalScore = 1234;
    Modules::ClickShareFB();
    // The request is recorded during the click itself, so no frame has to run before it can be
    // inspected.
    ASSERT_EQ(network->shares().size(), 1u);
    const tl::LinkShare& share = network->shares().front();
    EXPECT_EQ(share.title, "Tramloop");
    const AllLanguages& texts = AllLanguages::get();
    EXPECT_EQ(share.description, texts.menuInforDetail[0] + ". " + texts.menuInforStart[0] +
                                     " 1234 " + texts.menuInforEnd[0]);

    // The language index picks the same element from each text table. A whole score prints without
    // decimals, 1234, while 100.5 keeps its fraction.
    Modules::indexLanguage = 10;
    Modules::totalScore = 100.5f;
    Modules::ClickShareFB();
    EXPECT_EQ(network->shares().back().description, texts.menuInforDetail[10] + ". " +
                                                        texts.menuInforStart[10] + " 100.5 " +
                                                        texts.menuInforEnd[10]);
}

TEST_F(Sharing, TheAnswerArrivesOnALaterFrame) {
    std::vector<tl::ShareOutcome> answers;
    network->scriptNextShare({tl::ShareOutcome::cancelled, {}, {}});
    network->shareLink({"https://example.org/game", "Tramloop", "", ""},
                       [&](const tl::ShareResult& r) { answers.push_back(r.outcome); });
    network->shareLink({"https://example.org/game", "Tramloop", "", ""},
                       [&](const tl::ShareResult& r) { answers.push_back(r.outcome); });
    EXPECT_TRUE(answers.empty());
    runFrames(2);
    EXPECT_EQ(answers, (std::vector{tl::ShareOutcome::cancelled, tl::ShareOutcome::shared}));
}

// Posts an answer in the middle of a frame, as a service asked by a button would.
struct PostsMidFrame : tl::WorldSystem {
    tl::ServiceCallbacks::Callback answer;
    void animate(tl::World&) override {
        // The exchange empties the callback as it is posted, so later frames find nothing and the
        // answer is posted once.
        if (answer)
            tl::ServiceCallbacks::post(std::exchange(answer, nullptr));
    }
};

// Holding the answer back until the next frame means that game code never sees it arrive halfway
// through an update. The single entry after three more frames also shows that it is delivered
// once.
TEST_F(Sharing, AnAnswerPostedDuringAFrameArrivesAtTheStartOfTheNextOne) {
    std::vector<std::uint64_t> deliveredInFrame;
    world.addSystem<PostsMidFrame>().answer = [&] {
        deliveredInFrame.push_back(world.time().frameCount);
    };
    runFrames(1);
    EXPECT_TRUE(deliveredInFrame.empty());
    runFrames(3);
    EXPECT_EQ(deliveredInFrame, std::vector<std::uint64_t>{1});
}

TEST_F(Sharing, TheStandInRefusesALinkThatIsNotAWebAddress) {
    struct Case {
        tl::LinkShare share;
        tl::ShareOutcome expected;
    };
    const std::vector<Case> cases{
        {{"https://example.org/game", "T", "", "https://example.org/icon.png"},
         tl::ShareOutcome::shared},
        {{"http://example.org/game", "T", "", ""}, tl::ShareOutcome::shared},
        {{"", "T", "", ""}, tl::ShareOutcome::failed},
        {{"file:///etc/passwd", "T", "", ""}, tl::ShareOutcome::failed},
        {{"https://", "T", "", ""}, tl::ShareOutcome::failed},
        {{"https://example.org/game", "T", "", "javascript:alert(1)"}, tl::ShareOutcome::failed},
    };
    std::vector<tl::ShareResult> answers;
    for (const Case& c : cases)
        network->shareLink(c.share, [&](const tl::ShareResult& r) { answers.push_back(r); });
    runFrames(2);
    // Stops here on a wrong count, since the loop pairs answers with cases by index.
    ASSERT_EQ(answers.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(answers[i].outcome, cases[i].expected) << cases[i].share.contentUrl;
        // An error text comes with a failure and is empty on success.
        EXPECT_EQ(answers[i].error.empty(), cases[i].expected == tl::ShareOutcome::shared);
    }
    // Refused requests are recorded as well, so the size of shares() counts attempts rather than
    // successes.
    EXPECT_EQ(network->shares().size(), cases.size());
}

TEST_F(Sharing, TheShareCarriesTheLinksAndItsAnswerUnlocksTheRewardRunnerOnce) {
    std::vector<std::string> lines;
    // The sink collects log lines into a local vector by reference, so the previous sink has to be
    // put back before the test ends.
    const tl::Log::Sink previous =
        tl::Log::setSink([&](tl::LogLevel, std::string_view line) { lines.emplace_back(line); });
    ShareLinks::current() = {"https://example.org/game", "https://example.org/icon.png"};
    Modules::ClickShareFB();
    ASSERT_EQ(network->shares().size(), 1u);
    EXPECT_EQ(network->shares().front().contentUrl, "https://example.org/game");
    EXPECT_EQ(network->shares().front().pictureUrl, "https://example.org/icon.png");
    EXPECT_FALSE(Modules::CheckReceivedFB());  // the answer comes on a later frame
    runFrames(2);
    EXPECT_TRUE(Modules::CheckReceivedFB());
    EXPECT_EQ(Modules::listHeroUnlock, (std::vector<std::string>{"001", "002"}));
    // The unlock is written to the store as the answer is handled, not left for a later save.
    EXPECT_EQ(tl::SettingsStore::current().getString("SaveHeroUnlock"), "001;002");

    // Every answer pays, a refused share too (here: no links yet), but the runner only once, and
    // the toast only says so when the runner is new.
    ShareLinks::current() = {};
    Modules::ClickShareFB();
    runFrames(2);
    tl::Log::setSink(previous);
    EXPECT_EQ(Modules::listHeroUnlock, (std::vector<std::string>{"001", "002"}));
    // Three lines for two shares: the refused one logs its failure but brings no second toast,
    // because the runner is already owned.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"(Social network: shared "Tramloop" "https://example.org/game")",
                         "toast: Stela Unlocked Successfully.",
                         "Share failed: \"the link to share is not a web address\"",
                     }));
}

}  // namespace
