// The terrain stream over a small fake pool (codes and lengths only): the fresh row, wrapping,
// the tutorial loop, variants, saving and replaying a position, retiring, the score, scene
// changes, the bonus fly-in and the speed curve.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/render/image_file.h"
#include "platform/scene/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/web/web_client.h"
#include "platform/web/web_system.h"
#include "support/local_http_server.h"
#include "support/track_fixture.h"

namespace tl::test {
namespace {

// How long the picture test keeps running frames after the server has seen a request that brings
// no picture.
constexpr auto kAnswerTime = std::chrono::milliseconds(300);

// The bytes of a PNG picture of this size.
std::string PngOf(int width, int height) {
    // Four bytes a pixel, all of value 200. The cast comes first so that the whole product is
    // computed as size_t.
    const Image picture{width, height,
                        std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4, 200)};
    // The process id keeps test processes that run at the same time from writing to the same file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("tramloop-avatar-" + std::to_string(::getpid()) + ".png");
    std::string error;
    EXPECT_TRUE(writePng(file.string(), picture, error)) << error;
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(file);
    return bytes;
}

// Gives the stream tests a known set of scenes. Most expected values below follow from the lengths
// here, since two neighbouring blocks lie half of each length apart, centre to centre.
class StreamRow : public TrackFixture {
  protected:
    // Scene 0: A B C D E F (lengths 10, 20, 10, 30, 10, 10); scene 1: G H; bonus scene 2:
    // five blocks of length 10.
    void Build() {
        for (const auto& [code, length] : std::vector<std::pair<const char*, float>>{{"A", 10},
                                                                                     {"B", 20},
                                                                                     {"C", 10},
                                                                                     {"D", 30},
                                                                                     {"E", 10},
                                                                                     {"F", 10},
                                                                                     {"G", 10},
                                                                                     {"H", 10}}) {
            Template({code, length});
        }
        for (const char* code : {"R1", "R2", "R3", "R4", "R5"})
            Template({code, 10});
        Pool({{"A", "B", "C", "D", "E", "F"}, {"G", "H"}, {"R1", "R2", "R3", "R4", "R5"}});
        Stream({0, 1}, {2});
    }
    // Moves the row until `count` blocks have been retired (one frame each at most).
    void RunUntilRetired(int count) {
        // The high speed keeps the wait short and is left in Modules afterwards, so a test that
        // depends on the speed must set it again.
        Modules::speedGame = 200;
        int laid = 0;
        ObjectRef first = stream->listShowTerrain.front();
        while (laid < count) {
            Frames(1);
            // A retirement is noticed by a change of the front object. Codes would not do, as the
            // next block may have the same one.
            if (!(stream->listShowTerrain.front() == first)) {
                ++laid;
                first = stream->listShowTerrain.front();
            }
        }
    }
};

// The first centre lies on pointRunTerrain and each next one adds half of both lengths: -7 + 5 +
// 10 = 8, then 8 + 10 + 5 = 23, then 23 + 5 + 15 = 43. With positions 0 to 3 laid, runCodeTerrain
// names the next one, 4.
TEST_F(StreamRow, AFreshRowHoldsFourBlocksHalfALengthApartFromThePoint) {
    Build();
    Modules::pointRunTerrain = -7;
    stream->ResetTerrain();
    EXPECT_EQ(PlacedCodes(), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(PlacedZ(), (std::vector<float>{-7, 8, 23, 43}));
    EXPECT_EQ(stream->runCodeTerrain, 4);
}

// The fresh row already shows A to D, so the first block seen at the back is E. After F the
// sequence wraps to A. With gameGuide at "YES" it wraps after D instead, and E and F do not
// appear.
TEST_F(StreamRow, ASceneRepeatsFromItsFirstCodeAndTheTutorialOnlyCyclesItsFirstFour) {
    Build();
    std::vector<std::string> seen;
    stream->ResetTerrain();
    for (int i = 0; i < 8; ++i) {
        RunUntilRetired(1);
        seen.push_back(PlacedCodes().back());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"E", "F", "A", "B", "C", "D", "E", "F"}));

    Modules::gameGuide = "YES";
    stream->ResetTerrain();
    seen.clear();
    for (int i = 0; i < 6; ++i) {
        RunUntilRetired(1);
        seen.push_back(PlacedCodes().back());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C", "D", "A", "B"}));
}

// The codes alone could not show whether one block was laid three times, so the positions in the
// scene are compared as well.
TEST_F(StreamRow, ACodeListedThreeTimesGivesThreeBlocksLaidInTurn) {
    Template({"A", 10});
    Template({"B", 10});
    Pool({{"A", "A", "A", "B"}});
    Stream({0});
    stream->ResetTerrain();
    EXPECT_EQ(PlacedCodes(), (std::vector<std::string>{"A", "A", "A", "B"}));
    EXPECT_EQ(PlacedPositions(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(StreamRow, VariantsAreNeverTheNextBlocksInSequenceNorABlockAlreadyPlaced) {
    // A percentRan of 100 makes X ask for its variant each time, so the choice does not depend on
    // the seed.
    Template({"X", 10, {"V"}, 100});
    Template({"V", 10});
    Template({"B", 10});
    Pool({{"X", "V", "V", "X", "B", "V", "B", "B", "V", "B", "X", "V"}});
    Stream({0});
    stream->ResetTerrain();
    // The first X borrows the V at 5 (1 and 2 are about to be laid); the second X finds 1 and
    // 2 placed and borrows the V at 8.
    EXPECT_EQ(PlacedPositions(), (std::vector<int>{5, 1, 2, 8}));
    Modules::speedGame = 200;
    for (int lay = 0; lay < 40; ++lay) {
        // Read before the frames run, because laying the next block moves runCodeTerrain on.
        const int position = stream->runCodeTerrain % 12;
        const ObjectRef first = stream->listShowTerrain.front();
        while (stream->listShowTerrain.front() == first)
            Frames(1);
        const std::vector<int> placed = PlacedPositions();
        const int chosen = placed.back();
        // The barred positions are the three after the current one. At position 4 that means 5, 6
        // and 7, while 8 is allowed. Near the end there is no wrapping in this check: at 10 it
        // bars 11, and 0 passes as a lower position.
        EXPECT_TRUE(chosen == position || chosen < position || chosen >= position + 4)
            << "lay " << lay << " at " << position << " took " << chosen;
        for (size_t i = 0; i + 1 < placed.size(); ++i)
            EXPECT_NE(placed[i], chosen) << "lay " << lay << " took a placed block";
    }
}

// X changes to V or W by chance, and these have other lengths, so laying the row anew could give
// other codes and places. The saved list of codes is what makes the reset repeat the old choice.
// All blocks support the menu here, so the saved position belongs to the row as it stands.
TEST_F(StreamRow, SavingAndRestoringReplaysTheSameRowWithItsVariants) {
    Template({"X", 10, {"V", "W"}, 60});
    Template({"V", 20});
    Template({"W", 30});
    Template({"B", 10});
    Pool({{"X", "B", "X", "V", "B", "X", "W", "B", "X", "V", "W", "B"}});
    Stream({0});
    stream->ResetTerrain();
    Modules::speedGame = 120;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        // The number of frames grows from 17 to 42 over the rounds, so the saves fall on different
        // points of the sequence.
        Frames(17 + round * 5);
        const std::vector<std::string> codes = PlacedCodes();
        const std::vector<float> points = PlacedZ();
        // Must come before listCodeTerrain is read, since this call also fills that list.
        const PointRunTerrain saved = stream->GetPointRunTerrain();
        ASSERT_GE(saved.index, 0);
        Modules::indexTypeTerrain = static_cast<int>(saved.scene);
        Modules::indexRunTerrain = static_cast<int>(saved.index);
        Modules::pointRunTerrain = saved.z;
        Modules::listCodeTerrain = stream->listCodeTerrain;
        stream->ResetTerrain();
        EXPECT_EQ(PlacedCodes(), codes);
        ASSERT_EQ(PlacedZ().size(), points.size());
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_NEAR(PlacedZ()[i], points[i], 1e-3f);
        // The saved codes are used up by the reset, so a later reset does not replay them.
        EXPECT_EQ(stream->listCodeTerrain, "");
    }
}

TEST_F(StreamRow, OneBlockRetiresAFrameOnceItIsFarEnoughBehind) {
    Build();
    stream->ResetTerrain();
    Modules::speedGame = 0;  // the frames below move nothing
    // A (length 10) retires at -0.5 * 10 - 15 = -20.
    const auto moveRowTo = [&](float firstZ) {
        // The distance is fixed before the loop, because the first translate already changes what
        // PlacedZ().front() returns. Moving all blocks by the same amount keeps the gaps.
        const float by = firstZ - PlacedZ().front();
        for (const ObjectRef& block : stream->listShowTerrain)
            block->transform().translate({0, 0, by});
    };
    moveRowTo(-19.99f);
    Frames(1);
    EXPECT_EQ(PlacedCodes().front(), "A");
    moveRowTo(-20);
    Frames(1);
    // B is now the front at -20 + 15 = -5. Its own limit is -0.5 * 20 - 15 = -25, so it stays for
    // now.
    EXPECT_EQ(PlacedCodes(), (std::vector<std::string>{"B", "C", "D", "E"}));
    moveRowTo(-500);  // every block is behind now: still one a frame
    Frames(1);
    EXPECT_EQ(PlacedCodes(), (std::vector<std::string>{"C", "D", "E", "F"}));
    Frames(1);
    EXPECT_EQ(PlacedCodes(), (std::vector<std::string>{"D", "E", "F", "A"}));
}

// The tutorial is switched on without a reset, and the second run of 60 frames must leave the
// score at 4.5 although the speed is still 2.
TEST_F(StreamRow, TheScoreGrowsWithTheDistanceButNotInTheTutorial) {
    Build();
    stream->ResetTerrain();
    Modules::speedGame = 2;
    Modules::xPointPlayer = 3;
    Frames(60);  // 0.75 m/s per unit of speed: 1.5 m/s for 1 s, times 3
    EXPECT_NEAR(Modules::scorePlayer, 4.5f, 1e-3f);
    Modules::gameGuide = "YES";
    Frames(60);
    EXPECT_NEAR(Modules::scorePlayer, 4.5f, 1e-3f);
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Seven digits are a minimum, so an
// eight-digit score is not cut. Floats of this size are 1 apart, so 9999999.4f is already 9999999
// before it is rounded.
TEST(ScoreText, IsTheRoundedScoreWithAtLeastSevenDigits) {
    const struct {
        float score;
        const char* text;
    } cases[] = {{123.4f, "0000123"}, {0, "0000000"},         {2.5f, "0000002"},
                 {3.5f, "0000004"},   {12345678, "12345678"}, {9999999.4f, "9999999"}};
    for (const auto& c : cases)
        EXPECT_EQ(TerrainController::ScoreText(c.score), c.text) << c.score;
}

// The bonus row is laid from the last code to the first, with R5 at 0 and R1 at -40, and runFront
// is -1 while it flies in. The game's speed of 1.2 is put aside for that time and returned at the
// turn. The turn also reverses the list, so that R1 is at the front for the normal run.
TEST_F(StreamRow, ABonusSceneFliesInBackwardsAtRisingSpeedThenTurnsIntoTheRoad) {
    Build();
    stream->ResetTerrain();
    Modules::speedGame = 1.2f;
    stream->SetBonusScene();
    EXPECT_EQ(stream->indexScenesNow, 2);
    EXPECT_EQ(stream->oldIndexScenesNow, 0);
    EXPECT_EQ(stream->runFront, -1);
    EXPECT_EQ(Modules::speedGame, 0);
    EXPECT_EQ(PlacedCodes(), (std::vector<std::string>{"R5", "R4", "R3", "R2", "R1"}));
    EXPECT_EQ(PlacedZ(), (std::vector<float>{0, -10, -20, -30, -40}));
    EXPECT_EQ(stream->runCodeTerrain, -1);

    // Still for the chest's 1.5 s, then +0.75 every 0.25 s.
    Frames(89);
    EXPECT_EQ(Modules::speedGame, 0);
    EXPECT_EQ(PlacedZ().front(), 0);
    Frames(2);
    EXPECT_FLOAT_EQ(Modules::speedGame, 0.75f);
    Frames(15);
    EXPECT_FLOAT_EQ(Modules::speedGame, 1.5f);
    EXPECT_GT(PlacedZ().front(), 0);
    EXPECT_FALSE(Modules::startBonusRoad);

    // The row drifts forwards until its last block is within 15 behind: the stream turns.
    while (stream->runFront < 0)
        Frames(1);
    EXPECT_TRUE(Modules::startBonusRoad);
    EXPECT_FLOAT_EQ(Modules::speedGame, 1.2f);
    EXPECT_FALSE(stream->isInvoking("UpdateSpeedBack"));
    EXPECT_EQ(PlacedCodes(), (std::vector<std::string>{"R1", "R2", "R3", "R4", "R5"}));
    const std::vector<float> z = PlacedZ();
    EXPECT_NEAR(z[4] - z[3], 10, 1e-3f);

    // Forwards on the bonus road, the row thins out once the codes are used up.
    Modules::useBonus = true;
    const float scoreBefore = Modules::scorePlayer;
    Modules::speedGame = 100;
    Frames(200);
    EXPECT_TRUE(stream->listShowTerrain.empty());
    EXPECT_GT(Modules::scorePlayer, scoreBefore);

    // Leaving the bonus road goes back to the scene before it, whatever is asked.
    Modules::useBonus = false;
    // The scene to return to comes from oldIndexScenesNow, which is set back to -1 once used.
    stream->SetNewScene(-1);
    EXPECT_EQ(stream->indexScenesNow, 0);
    EXPECT_EQ(stream->oldIndexScenesNow, -1);
    EXPECT_EQ(stream->listShowTerrain.size(), 4u);
}

// Thirteen steps of 0.75 give 9.75, which is not past 10, so a fourteenth follows and the speed
// ends at 10.5. By then the row has not come far enough to turn, which is why runFront is still
// -1.
TEST_F(StreamRow, TheFlyInSpeedStopsOnceItPassesTen) {
    Build();
    stream->ResetTerrain();
    stream->SetBonusScene();
    while (stream->isInvoking("UpdateSpeedBack"))
        Frames(1);
    EXPECT_EQ(stream->runFront, -1);
    EXPECT_FLOAT_EQ(Modules::speedGame, 10.5f);
}

// The scene has three codes and they run out during laying. The stream is then already running
// forwards, so the speed stays at 1.1 and no repeated speed step is started.
TEST_F(StreamRow, ABonusSceneUsedUpWhileItIsLaidIsNotSpedUp) {
    for (const char* code : {"A", "R1", "R2", "R3", "R4", "R5"})
        Template({code, 10});
    Pool({{"A"}, {"R1", "R2", "R3", "R4", "R5"}, {"R1", "R2", "R3"}});
    Stream({0}, {1});
    stream->ResetTerrain();
    // Replaced after the stream has started with the full scene 1, so the short scene is first met
    // by SetBonusScene.
    stream->listIndexScenesBonus = {2};  // short: content with it is refused at load
    Modules::speedGame = 1.1f;
    stream->SetBonusScene();
    EXPECT_EQ(stream->runFront, 1);
    EXPECT_FLOAT_EQ(Modules::speedGame, 1.1f);
    EXPECT_FALSE(stream->isInvoking("UpdateSpeedBack"));
}

// A step is due every 3 s, or 180 frames. Outside play it changes nothing but stays scheduled, so
// the curve can go on later. Once play resumes, three steps cover the remaining 0.0015, the speed
// ends on the maximum and the schedule stops.
TEST_F(StreamRow, TheSpeedCurveRisesInPlayAndStopsOnceItPassesTheMaximum) {
    Build();
    stream->ResetTerrain();
    Modules::maxSpeedGame = 1.5f;
    Modules::speedGame = 1.4985f;
    Modules::statusGame = StatusGame::over;
    Frames(181);  // one step at 3 s, outside play: the speed is left alone
    EXPECT_FLOAT_EQ(Modules::speedGame, 1.4985f);
    EXPECT_TRUE(stream->isInvoking("UpdateSpeedMap"));
    Modules::statusGame = StatusGame::play;
    for (int step = 0; step < 3; ++step)
        Frames(180);
    EXPECT_FLOAT_EQ(Modules::speedGame, 1.5f);
    EXPECT_FALSE(stream->isInvoking("UpdateSpeedMap"));
}

// With scene 0 alone in the list there is nothing to change to. With two scenes the other one is
// the sole choice, so the result does not depend on the random source. Scene 1 has two codes,
// which repeat to fill the row of four.
TEST_F(StreamRow, ANewSceneWithNoOtherNormalSceneKeepsTheCurrentOne) {
    Build();
    stream->listIndexScenesNormal = {0};
    stream->ResetTerrain();
    stream->SetNewScene(-1);
    EXPECT_EQ(stream->indexScenesNow, 0);
    stream->listIndexScenesNormal = {0, 1};
    stream->SetNewScene(-1);
    EXPECT_EQ(stream->indexScenesNow, 1);
    EXPECT_EQ(PlacedCodes(), (std::vector<std::string>{"G", "H", "G", "H"}));
}

TEST_F(StreamRow, ASavedPositionThatDoesNotFitFallsBackToTheStartOfSceneZero) {
    Build();
    const struct {
        int scene;
        int index;
    } cases[] = {{9, 3}, {-1, 2}, {2, 1}, {1, -4}};
    // Scenes 9 and -1 do not exist, 2 is a bonus scene, and the last case has a valid scene with a
    // negative position. In each case the saved z of 12 and the saved codes are dropped too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        Modules::indexTypeTerrain = c.scene;
        Modules::indexRunTerrain = c.index;
        Modules::pointRunTerrain = 12;
        Modules::listCodeTerrain = "G;H";
        stream->ResetTerrain();
        EXPECT_EQ(stream->indexScenesNow, 0);
        EXPECT_EQ(PlacedCodes(), (std::vector<std::string>{"A", "B", "C", "D"}));
        EXPECT_EQ(PlacedZ().front(), 0);
        EXPECT_EQ(stream->listCodeTerrain, "");
    }
    // Position 5 goes back to the first code. It is not taken as 5 % 2 = 1, which would start the
    // row on H.
    Modules::indexTypeTerrain = 1;  // a normal scene, its position past the end: wraps
    Modules::indexRunTerrain = 5;
    Modules::listCodeTerrain = "";
    stream->ResetTerrain();
    EXPECT_EQ(PlacedCodes(), (std::vector<std::string>{"G", "H", "G", "H"}));
}

TEST_F(StreamRow, TheSavedPositionFollowsTheBlocksThatSupportTheMenu) {
    Template({"M", 10});
    Template({"N", 10, {}, 0, false});
    Template({"R", 10});
    // The bonus scene has five blocks, enough for SetBonusScene to start the fly-in and leave the
    // stream on a bonus scene for the last check.
    Pool({{"M", "N", "M", "N", "N", "N"}, {"R", "R", "R", "R", "R"}});
    Stream({0}, {1});
    // Sets all the saved values anew for each case, because the reset reads them. The empty code
    // list makes the row come from the scene itself.
    const auto saveWith = [&](int index, float firstZ) {
        Modules::indexTypeTerrain = 0;
        Modules::indexRunTerrain = index;
        Modules::pointRunTerrain = firstZ;
        Modules::listCodeTerrain = "";
        stream->ResetTerrain();
        return stream->GetPointRunTerrain();
    };
    // M N: B does not support the menu and is close: the position without z.
    EXPECT_EQ(saveWith(0, 2), (PointRunTerrain{0, 0, 0, 0}));
    EXPECT_EQ(stream->listCodeTerrain, "M;N;M;N");
    // B far enough ahead (z of N at 2 + 10 = 12 < 5 + 15): still close; at 30 it is clear.
    EXPECT_EQ(saveWith(0, 20), (PointRunTerrain{0, 0, 20, 0}));
    // N first: the nearest menu block before it.
    EXPECT_EQ(saveWith(3, 0), (PointRunTerrain{0, 2, 0, 0}));
    // The position has moved back to a block that is not at the front of the row, so the codes
    // laid now would not match it and the list stays empty.
    EXPECT_EQ(stream->listCodeTerrain, "");
    EXPECT_EQ(saveWith(1, 0), (PointRunTerrain{0, 0, 0, 0}));
    // In a bonus scene the position is the start.
    stream->SetBonusScene();
    EXPECT_EQ(stream->GetPointRunTerrain(), (PointRunTerrain{}));
}

// Each frame moves the row by 0.25 whatever its duration, here 0.5 s. The effect starts when the
// slide exceeds 3, not when it reaches it. The limit of 100 frames ends the loop if the flag is
// not set, and the last five frames check that the row then stands still.
TEST_F(StreamRow, AfterACrashTheRowSlidesForwardsAQuarterAFrameForThreeUnits) {
    Build();
    stream->ResetTerrain();
    Modules::statusGame = StatusGame::over;
    const float start = PlacedZ().front();
    int frames = 0;
    while (!Modules::runGameOverEffect && frames < 100) {
        Frames(1, 0.5f);  // the slide does not follow the frame time
        ++frames;
    }
    EXPECT_EQ(frames, 13);  // 12 quarters make 3, the 13th passes it
    EXPECT_FLOAT_EQ(PlacedZ().front(), start + 3.25f);
    Frames(5);
    EXPECT_FLOAT_EQ(PlacedZ().front(), start + 3.25f);
}

// Builds the panel and the effect template that the stream works with. Both have children called
// "Avatar" and "TextHighScore", by which the tests find the parts of the effect. The panel and its
// avatar carry different sprite names, so a test can tell which picture an effect has copied.
class TargetPanel : public StreamRow {
  protected:
    void SetUp() override {
        StreamRow::SetUp();
        Build();
        stream->ResetTerrain();
        panel = &world.createObject("panelHighScoreNow");
        panel->addComponent<UiImage>().sprite.name = "shape:star";
        avatar = &world.createObject("Avatar", panel);
        avatar->addComponent<UiImage>().sprite.name = "shape:circle";
        name = &world.createObject("TextHighScore", panel);
        name->addComponent<Text>().setText("ANNA");
        difference = &world.createObject("textHighScore", panel);
        difference->addComponent<Text>();
        Modules::panelHighScoreNow = panel;
        Modules::textHighScore = difference;
        GameObject& canvas = world.createObject("containEffectAvatar");
        GameObject& effect = world.createObject("EffectAvatar", templates);
        world.createObject("Avatar", &effect).addComponent<UiImage>();
        world.createObject("TextHighScore", &effect).addComponent<Text>();
        stream->effectAvatar = &effect;
        stream->containEffectAvatar = &canvas;
        Modules::speedGame = 0;  // the score is set by hand
        // A target far out of reach, so the 20 frames below do not already count as passing it.
        Modules::totalScoreNow = 1e9f;
        Frames(20);  // past the effect's spacing
    }
    GameObject* Effect() const {
        const GameObject* canvas = stream->containEffectAvatar.get();
        // The last child is the newest effect. The result is null while the canvas is empty, so
        // tests check it before use.
        return canvas->childCount() ? &canvas->child(canvas->childCount() - 1) : nullptr;
    }
    GameObject* panel = nullptr;
    GameObject* avatar = nullptr;
    GameObject* name = nullptr;
    GameObject* difference = nullptr;
};

// The lists have 3, 3 and 2 entries, so two friends are read and the third, with 100, is ignored.
// Before the target is reached the panel shows the rounded rest: 100 - 40.4 = 59.6 gives "60".
// Reaching the target exactly counts as passing it.
TEST_F(TargetPanel, ShowsWhatIsLeftToTheTargetThenTheNextFriendReadingTheListsUpToTheShortest) {
    Modules::totalScoreNow = 100;
    Modules::fbHighScore = {900, 400, 100};
    Modules::fbNameEnemy = {"zoë", "björn", "anna"};
    Modules::fbAvatarEnemy = {"Null", "Null"};  // one short
    Modules::scorePlayer = 40.4f;
    Frames(1);
    EXPECT_EQ(difference->getComponent<Text>()->text(), "60");
    Modules::scorePlayer = 100;
    Frames(1);
    // Two friends can be read: "björn" (400, the last) is passed and gone, "zoë" is next.
    ASSERT_NE(Effect(), nullptr);
    // The effect shows who was passed, so it holds the panel's name and picture from before the
    // change to the next friend.
    EXPECT_EQ(Effect()->findChild("TextHighScore")->getComponent<Text>()->text(), "ANNA");
    EXPECT_EQ(Effect()->findChild("Avatar")->getComponent<UiImage>()->sprite.name, "shape:circle");
    EXPECT_EQ(name->getComponent<Text>()->text(), "ZOË");
    EXPECT_EQ(Modules::totalScoreNow, 900);
    EXPECT_EQ(Modules::fbHighScore, (std::vector<float>{900}));
    EXPECT_EQ(Modules::fbNameEnemy, (std::vector<std::string>{"zoë"}));
    EXPECT_EQ(Modules::fbAvatarEnemy, (std::vector<std::string>{"Null"}));
    EXPECT_TRUE(panel->activeSelf());

    // 950 is past the new target of 900 and no friend is left after that one.
    Modules::scorePlayer = 950;
    Frames(20);
    // The last friend passed: the panel goes.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(Modules::fbHighScore.empty());
}

TEST_F(TargetPanel, TheNextFriendsPictureIsFetchedIntoTheAvatarUnlessItFailsOrIsNull) {
    world.addSystem<WebSystem>(WebClient::current());
    LocalHttpServer server;
    std::atomic<int> asked = 0;  // counted on the server's thread
    server.routes().Get("/(.*)", [&](const httplib::Request& request, httplib::Response& answer) {
        ++asked;
        if (request.matches[1] == "friend.png")
            answer.set_content(PngOf(200, 90), "image/png");
        else
            answer.status = 404;
    });
    // One request a connection: a kept connection would hold the server's stop up.
    server.routes().set_keep_alive_max_count(1);
    const std::string address = server.start();
    avatar->getComponent<UiImage>()->sprite.name.clear();
    const UiImage& picture = *avatar->getComponent<UiImage>();
    // Raises the score by exactly the distance to the target, so one frame passes it. The last
    // friend, with 100, is dropped and the first becomes the next, which is why the url goes into
    // the first avatar entry. Returns how many requests this caused.
    const auto passFriend = [&](const std::string& url) {
        Modules::totalScoreNow = Modules::scorePlayer + 10;
        Modules::fbHighScore = {900, 100};
        Modules::fbNameEnemy = {"zoë", "anna"};
        Modules::fbAvatarEnemy = {url, "Null"};
        Modules::scorePlayer += 10;
        const int before = asked;
        Frames(1);
        // The answer comes from the server's thread, in real time; a failed one is given a
        // moment and a few of the routine's checks after the server saw it.
        using Clock = std::chrono::steady_clock;
        std::optional<Clock::time_point> seen;
        for (int i = 0; i < 5000 && !picture.hasPicture(); ++i) {
            // "Null" brings no request to wait for, so a few frames are enough. For a failed
            // request the time runs from the moment the server has counted it.
            if ((url == "Null" && i >= 15) || (seen && Clock::now() > *seen + kAnswerTime))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
            if (!seen && asked > before)
                seen = Clock::now();
        }
        return asked - before;
    };
    const struct {
        const char* path;  // on the server; "Null" as it stands
        int requests;
        // The case that succeeds comes last: once a picture is shown, the waiting loop above ends
        // at once.
        bool shown;
    } cases[] = {{"Null", 0, false}, {"/missing.png", 1, false}, {"/friend.png", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string url = c.path[0] == '/' ? address + c.path : c.path;
        EXPECT_EQ(passFriend(url), c.requests);
        EXPECT_EQ(picture.hasPicture(), c.shown);
        Frames(20);  // past the requests' spacing
    }
}

// With no friend to show, the effect takes the panel's own star instead of the avatar's circle.
// The 70 frames are a little more than the second that the effect lasts.
TEST_F(TargetPanel, WithoutFriendsPassingTheTargetShowsTheBestScoreTextAndHidesThePanel) {
    Modules::totalScoreNow = 10;
    Modules::scorePlayer = 12;
    Frames(1);
    ASSERT_NE(Effect(), nullptr);
    EXPECT_EQ(Effect()->findChild("Avatar")->getComponent<UiImage>()->sprite.name, "shape:star");
    EXPECT_FALSE(panel->activeSelf());
    Frames(70);
    EXPECT_EQ(stream->containEffectAvatar->childCount(), 0);  // gone after a second
}

}  // namespace
}  // namespace tl::test
