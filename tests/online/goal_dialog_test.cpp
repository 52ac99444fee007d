// The missions and challenge dialogs against a scripted score server: which records are taken,
// the apply / cancel button through its three states, the completed record kept away until a
// new day, the challenge's letters and reward drawn anew, and late answers that must not write.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "online/support/online_fixture.h"
#include "platform/scene/object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "progression/ChallengeController.h"
#include "progression/GoalRecords.h"
#include "progression/MissionsController.h"

namespace tl::test {
namespace {

using GoalRecords::Kind;

// What the scene defines: four token kinds, five reward kinds and the letters of "TRAM".
void DefineGoals() {
    Modules::listMissions.assign(4, {Sprite::named("sprites/icon_star.json"), {}});
    Modules::listIconBonus.assign(5, Sprite::named("sprites/shop/coin.json"));
    Modules::listChallenge.clear();
    for (const char* letter : {"T", "R", "A", "M"})
        Modules::listChallenge.push_back({letter, {}});
}

class GoalDialogs : public OnlineFixture {
  protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        DefineGoals();
        StartServer([this](const std::string& script, const httplib::Request&) {
            if (delayNext.exchange(false))
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            std::lock_guard lock(answers);
            ++answered;
            return Reply{200, script == "GetMissions.php" ? mission : challenge};
        });
    }
    // A slow answer may still be on its way: the server thread reads this fixture's answers.
    void TearDown() override {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (answered < Requests("GetMissions.php") + Requests("GetChallenge.php") &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        OnlineFixture::TearDown();
    }

    // A dialog as the scene has one, its texts and groups under `box`.
    template <class Dialog>
    Dialog& Make(const char* name) {
        GameObject& box = world.createObject(name);
        Dialog& dialog = world.createObject("controller").addComponent<Dialog>();
        dialog.messageBox = &box;
        dialog.parentContent = &world.createObject("parentContent", &box);
        dialog.parentContent->setActive(false);
        dialog.textNoContent = &Label("textNoContent", box);
        dialog.textApplyCancel = &Label("textApplyCancel", box);
        dialog.imageButApplyCancel = &world.createObject("button", &box);
        dialog.imageButApplyCancel->template addComponent<UiImage>();
        return dialog;
    }
    GameObject& Label(const char* name, GameObject& parent) {
        GameObject& label = world.createObject(name, &parent);
        label.addComponent<Text>();
        return label;
    }
    static std::string TextOf(const ObjectRef& label) {
        return label->getComponent<Text>()->text();
    }

    // Prepares the menu and waits for the fetch it starts.
    void Prepare(GoalDialog& dialog, const std::string& script) {
        const int before = Requests(script);
        dialog.StartShowMessage("false");
        ASSERT_TRUE(RunUntil([&] { return Requests(script) > before; }));
        Frames(30);
    }

    // The server's answers, changed by the test while the server thread reads them.
    void Answer(std::string& which, const std::string& record) {
        std::lock_guard lock(answers);
        which = record;
    }

    std::mutex answers;
    std::string mission = "7;20261222;2;010;1;3";
    std::string challenge = "7;20261222;TRAM;0;300,600";
    std::atomic<bool> delayNext{false};
    std::atomic<int> answered{0};
};

TEST(GoalRecordsTable, ARecordIsTakenOnlyWhenEveryFieldIsWhatTheGameCanPlay) {
    DefineGoals();
    const struct {
        Kind kind;
        const char* record;
        bool valid;
    } cases[] = {
        {Kind::mission, "1;20261222;3;10;4;500", true},
        {Kind::mission, "x;;0;1;0;1", true},   // fields 0 and 1 are not read
        {Kind::mission, "1;2;3;10;4", false},  // one field short
        {Kind::mission, "1;2;3;10;4;500;9", false},
        {Kind::mission, "1;2;4;10;0;500", false},  // no token kind 4
        {Kind::mission, "1;2;0;10;5;500", false},  // no reward kind 5
        {Kind::mission, "1;2;0;0;0;500", false},   // a count never reached
        {Kind::mission, "1;2;0;1a;0;500", false},
        {Kind::mission, "1;2;0;-1;0;500", false},
        {Kind::mission, "1;2;0;10;0;1234567890", false},  // beyond the parser
        {Kind::mission, "1;2;0;10;0;500\n", false},
        {Kind::mission, "1;2;0;10;0;500\r", false},
        {Kind::mission, "1 2;2;0;10;0;500", false},  // a space does not survive the store
        {Kind::mission, "", false},
        {Kind::challenge, "1;20261222;TRAM;0;300,600", true},
        {Kind::challenge, "1;2;MART;4;1,2", true},
        {Kind::challenge, "1;2;TRAMP;0;300,600", false},  // no letter P on the track
        {Kind::challenge, "1;2;;0;300,600", false},
        {Kind::challenge, "1;2;tram;0;300,600", false},
        {Kind::challenge, "1;2;TRAM;0;600,300", false},
        {Kind::challenge, "1;2;TRAM;0;300,300", false},
        {Kind::challenge, "1;2;TRAM;0;300", false},
        {Kind::challenge, "1;2;TRAM;0;300,600,900", false},
        {Kind::challenge, "1;2;TRAM;5;300,600", false},
        {Kind::challenge, "1;2;TRAM;0;300,600;", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GoalRecords::IsValid(c.kind, c.record), c.valid) << c.record;
    Modules::RestoreInitialValues();
}

TEST_F(GoalDialogs, TheButtonAcceptsDropsAndClosesThroughItsThreeStates) {
    MissionsController& dialog = Make<MissionsController>("missionsBox");
    dialog.numRequire = &Label("numRequire", *dialog.parentContent);
    dialog.numResult = &Label("numResult", *dialog.parentContent);
    const AllLanguages& tables = AllLanguages::get();

    // The first menu after a launch takes the fetched mission without a press.
    Prepare(dialog, "GetMissions.php");
    EXPECT_EQ(LastForm("GetMissions.php"),
              (std::map<std::string, std::string>{{"table", "MissionsVelmo"}}));
    EXPECT_EQ(Modules::dataMissionsUse, mission);
    EXPECT_EQ(SaveLoadData::LoadData("SaveDataMissions", true), mission);
    // The dialog shows the record's own digits; play reads the number.
    EXPECT_EQ(TextOf(dialog.numRequire), "x010");
    EXPECT_EQ(TextOf(dialog.numResult), "x3");
    EXPECT_EQ(Modules::totalItemMissions, 10);
    EXPECT_TRUE(dialog.offersCancel());
    EXPECT_EQ(TextOf(dialog.textApplyCancel), AllLanguages::Text(tables.menuCancel));
    EXPECT_EQ(dialog.imageButApplyCancel->getComponent<UiImage>()->color, dialog.colorCancel);

    // Cancel, even in a language chosen since: the goal is dropped and saved, the next fetch
    // only offers.
    Modules::indexLanguage = 1;
    Answer(mission, "8;20261222;1;5;0;900");
    dialog.ButtonApplyCancelClick();
    EXPECT_EQ(Modules::dataMissionsUse, "");
    EXPECT_EQ(SaveLoadData::LoadData("SaveDataMissions", true), "");
    ASSERT_TRUE(RunUntil([&] { return Modules::dataMissionsNew == mission; }));
    EXPECT_EQ(Modules::dataMissionsUse, "");
    EXPECT_FALSE(dialog.offersCancel());
    EXPECT_EQ(TextOf(dialog.textApplyCancel), AllLanguages::Text(tables.menuApply));
    EXPECT_TRUE(dialog.parentContent->activeSelf());

    // Apply takes the offered one.
    dialog.ButtonApplyCancelClick();
    EXPECT_EQ(Modules::dataMissionsUse, mission);
    EXPECT_TRUE(dialog.offersCancel());

    // Dropped again with nothing to offer: the button closes the dialog and saves "".
    Answer(mission, "null");
    dialog.ButtonApplyCancelClick();
    Frames(30);
    EXPECT_TRUE(dialog.textNoContent->activeSelf());
    EXPECT_FALSE(dialog.parentContent->activeSelf());
    SaveLoadData::SaveData("SaveDataMissions", "stale", true);
    dialog.ButtonApplyCancelClick();
    EXPECT_EQ(SaveLoadData::LoadData("SaveDataMissions", true), "");
}

TEST_F(GoalDialogs, FailedAndCompletedAnswersShowNoGoalUntilANewDay) {
    MissionsController& dialog = Make<MissionsController>("missionsBox");
    Modules::autoGetMissions = false;
    const struct {
        std::string answer;
        bool newDay;
        bool offered;
    } cases[] = {
        {"null", true, false},
        {"", true, false},
        {"7;20261222;2;10;1", true, false},
        {"7;20261222;9;10;1;3", true, false},
        {"7;20261222;2;10;1;3", false, false},  // the completed record, same day
        {"7;20261222;2;10;1;3", true, true},    // after a new day began
        {"7;20261223;2;10;1;3", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Modules::dataMissionsOld = "7;20261222;2;10;1;3";
        Modules::newMissions = c.newDay;
        Modules::dataMissionsNew = "";
        Answer(mission, c.answer);
        Prepare(dialog, "GetMissions.php");
        EXPECT_EQ(Modules::dataMissionsNew, c.offered ? c.answer : "");
        EXPECT_EQ(dialog.parentContent->activeSelf(), c.offered);
        EXPECT_EQ(dialog.textNoContent->activeSelf(), !c.offered);
        EXPECT_EQ(Modules::dataMissionsUse, "");
    }
}

TEST_F(GoalDialogs, ALateAnswerNeverReplacesTheLatestFetchOrAGoalTaken) {
    MissionsController& dialog = Make<MissionsController>("missionsBox");
    // The menu is prepared twice; the first answer comes last and is dropped.
    delayNext = true;
    Answer(mission, "1;20261222;0;5;0;100");
    dialog.StartShowMessage("false");
    ASSERT_TRUE(RunUntil([&] { return Requests("GetMissions.php") == 1; }));
    Answer(mission, "2;20261222;1;6;1;2");
    dialog.StartShowMessage("false");
    ASSERT_TRUE(RunUntil([&] { return Modules::dataMissionsUse == mission; }));
    const std::string taken = mission;
    Answer(mission, "3;20261222;2;7;2;1");
    Frames(60);  // the slow first answer arrives meanwhile
    EXPECT_EQ(Modules::dataMissionsUse, taken);
    EXPECT_EQ(Modules::dataMissionsNew, taken);
    EXPECT_TRUE(dialog.offersCancel());
}

TEST_F(GoalDialogs, AChallengeInProgressStartsEveryMenuWithNoLettersAndANewReward) {
    ChallengeController& dialog = Make<ChallengeController>("challengeBox");
    dialog.textValueText = &Label("textValueText", *dialog.parentContent);
    Prepare(dialog, "GetChallenge.php");
    ASSERT_EQ(Modules::dataChallengeUse, challenge);
    EXPECT_EQ(TextOf(dialog.textValueText), "TRAM");
    EXPECT_EQ(Modules::listTextRequire, (std::vector<std::string>{"T", "R", "A", "M"}));
    for (int menu = 0; menu < 20; ++menu) {
        Modules::listTextColect = {"T", "R"};
        dialog.StartShowMessage("false");
        EXPECT_TRUE(Modules::listTextColect.empty());
        EXPECT_GE(Modules::totalBonusChallenge, 300);
        EXPECT_LT(Modules::totalBonusChallenge, 600);
    }
    EXPECT_EQ(Requests("GetChallenge.php"), 1);  // a goal in progress fetches nothing
}

}  // namespace
}  // namespace tl::test
