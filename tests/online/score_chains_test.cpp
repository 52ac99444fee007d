// The components that talk to the score server: the opponent loader's chain across resets, the
// online dialog's ranking panel, avatars, the player's country, and the whole round trip
// against the real tramloop-score.

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "online/GetCountryPlayer.h"
#include "online/LoadListEnemy.h"
#include "online/MessageNetwork.h"
#include "online/RankingListView.h"
#include "online/support/online_fixture.h"
#include "platform/device/device.h"
#include "platform/scene/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "server/process/score_server_process.h"

namespace tl::test {
namespace {

using ScoreChains = OnlineFixture;
using ScoreClient::RankingRow;

// A PNG of `width` x `height` pixels.
std::string Png(int width, int height) {
    // Four bytes for each pixel, all 200. The width is widened first so that the whole product is
    // computed as size_t.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4, 200);
    std::string bytes;
    // The writer hands its output to the callback, which gets the address of the string as its
    // context and appends whatever arrives. The last argument is the length of a row in bytes,
    // with no padding.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<size_t>(size));
        },
        &bytes, width, height, 4, pixels.data(), width * 4);
    return bytes;
}

// A list template as the scene has one: "Content" with a row "Item" of Avatar, Name, Score and
// Index.
GameObject& ListTemplate(World& world) {
    GameObject& list = world.createObject("listTemp");
    list.addComponent<UiRect>();
    GameObject& content = world.createObject("Content", &list);
    content.addComponent<UiRect>();
    GameObject& item = world.createObject("Item", &content);
    item.addComponent<UiRect>().sizeDelta = {400, 60};
    item.addComponent<UiImage>();
    world.createObject("Avatar", &item).addComponent<UiImage>();
    for (const char* label : {"Name", "Score", "Index"})
        world.createObject(label, &item).addComponent<Text>();
    // The template itself stays hidden; the panel checked later is a separate object made from it.
    list.setActive(false);
    return list;
}

TEST_F(ScoreChains, ResetsWhileOfflineLeaveOneCountryRequestAndNoDoubleOpponents) {
    bool online = false;
    StartServer([&](const std::string& script, const httplib::Request&) {
        // The body is a web page rather than "Done", as a server that is away might answer, so the
        // post must not count as confirmed.
        if (!online)
            return Reply{503, "<html>Service unavailable</html>"};
        if (script == "PostScoreTL.php")
            return Reply{200, "Done"};
        // Around the player's 5000: Ann is above, Bob is level and Cem is one point below. The
        // first two are kept as opponents and Cem is dropped.
        return Reply{200, "Ann;http://p/a.png;9000\nBob;Null;5000\nCem;Null;4999"};
    });
    Modules::totalScore = 5000;
    LoadListEnemy& loader = world.createObject("loader").addComponent<LoadListEnemy>();
    // Three menu resets while the server is away, each with its failed post: each replaces
    // the last one's retries.
    for (int reset = 1; reset <= 3; ++reset) {
        LoadListEnemy::StartOver();
        // Waits for this reset's own post before the next reset, so that three chains are really
        // begun one after the other.
        ASSERT_TRUE(RunUntil([&] { return Requests("PostScoreTL.php") == reset; }));
        Frames(90);
    }
    EXPECT_FALSE(loader.statusPost);
    // The list is asked for only after a post went through, and so far none has.
    EXPECT_EQ(Requests("GetScoreCountryTL.php"), 0);
    // Back online, the next reset's post goes through and only its chain reads the list.
    online = true;
    LoadListEnemy::StartOver();
    ASSERT_TRUE(RunUntil([&] { return Requests("GetScoreCountryTL.php") > 0; }));
    // Gives a chain left over from the earlier resets time to show itself by a second list
    // request.
    Frames(180);
    EXPECT_EQ(Requests("GetScoreCountryTL.php"), 1);
    // The three lists run in parallel: position 1 is Bob in each, with 5000 and "Null" for his
    // avatar.
    EXPECT_EQ(Modules::fbNameEnemy, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(Modules::fbHighScore, (std::vector<float>{9000, 5000}));
    EXPECT_EQ(Modules::fbAvatarEnemy, (std::vector<std::string>{"http://p/a.png", "Null"}));

    // The next reset starts the list over.
    LoadListEnemy::StartOver();
    // StartOver empties the list at once, before any answer has come; the wait below sees it
    // filled again with two names, not four.
    EXPECT_TRUE(Modules::fbNameEnemy.empty());
    ASSERT_TRUE(RunUntil([&] { return Modules::fbNameEnemy.size() == 2; }));
}

TEST_F(ScoreChains, AnAnswerToAnEarlierResetNeverWritesTheOpponentList) {
    // Atomic because the second request can be served while the handler of the first is still
    // asleep.
    std::atomic<int> countryAnswers{0};
    StartServer([&](const std::string& script, const httplib::Request&) {
        if (script == "PostScoreTL.php")
            return Reply{200, "Done"};
        // The first country answer is slow: the reset after it has come by then.
        if (countryAnswers++ == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return Reply{200, countryAnswers == 1 ? "Old;Null;7000" : "New;Null;8000"};
    });
    world.createObject("loader").addComponent<LoadListEnemy>();
    LoadListEnemy::StartOver();
    // The first list request must have reached the server before the second reset; otherwise no
    // earlier answer would be under way.
    ASSERT_TRUE(RunUntil([&] { return Requests("GetScoreCountryTL.php") == 1; }));
    LoadListEnemy::StartOver();
    ASSERT_TRUE(RunUntil([&] { return !Modules::fbNameEnemy.empty(); }));
    Frames(60);
    EXPECT_EQ(Modules::fbNameEnemy, (std::vector<std::string>{"New"}));
}

TEST_F(ScoreChains, TheOnlineDialogShowsTheMultiplayerListWithAvatarsOnItsOwnPanel) {
    StartServer([](const std::string& script, const httplib::Request& request) {
        if (script == "PostScoreTL.php")
            return Reply{200, "Done"};
        if (script == "avatar.png")
            return Reply{200, Png(256, 64)};
        if (script == "broken.png")
            return Reply{200, "not a picture"};
        // The same server also plays the picture host. Its address is taken from the request's own
        // Host header, so the avatar links lead back here whatever port it listens on.
        const std::string host = "http://" + request.get_header_value("Host");
        // Four kinds of avatar: a real picture, an answer that is no picture, none at all, and a
        // link that is not http.
        return Reply{200, "Ann;" + host + "/avatar.png;7\nBob;" + host +
                              "/broken.png;5\n"
                              "Cem;Null;2\nDan;file:///etc/passwd;1"};
    });
    GameObject& dialog = world.createObject("networkBox");
    MessageNetwork& network = dialog.addComponent<MessageNetwork>();
    GameObject& panel = world.createObject("panelRanking", &dialog);
    GameObject& loading = world.createObject("textLoading", &panel);
    network.panelRanking = &panel;
    network.parentListMultiplayer = &panel;
    network.listTempMultiplayer = &ListTemplate(world);
    network.textLoading = &loading;
    // The rankings page is hidden while the dialog is used.
    Modules::containAchievement = &world.createObject("containAchievement");
    Modules::containAchievement->setActive(false);

    network.StartLoadRanking();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(network.panelTopMultiplayer); }));
    // The avatars load after the panel appears. Ann's picture must be in place and the broken one
    // asked for; the frames that follow leave time for that second answer to be handled.
    ASSERT_TRUE(RunUntil([&] {
        return network.listAvatarMultiPlayer && (*network.listAvatarMultiPlayer)[0] &&
               Requests("broken.png") == 1;
    }));
    Frames(30);
    EXPECT_FALSE(loading.activeSelf());
    GameObject* content = network.panelTopMultiplayer->findChild("Content");
    ASSERT_EQ(content->childCount(), 4);
    EXPECT_EQ(content->child(0).findChild("Name")->getComponent<Text>()->text(), "Ann");
    // The shown rank counts from 1, so the row at index 3 reads "4".
    EXPECT_EQ(content->child(3).findChild("Index")->getComponent<Text>()->text(), "4");
    EXPECT_EQ(content->child(1).getComponent<UiImage>()->color, Modules::colorListLine);
    // Names come from other players, so tags inside them must show as plain characters and not
    // change the look of the list.
    EXPECT_FALSE(content->child(0).findChild("Name")->getComponent<Text>()->richText);

    // Ann's 256 x 64 picture shows as its lower-left 128 x 64; the rest keep the default.
    const auto& avatars = *network.listAvatarMultiPlayer;
    // One slot for each row, also where no picture came, so a row's index is its avatar's index.
    ASSERT_EQ(avatars.size(), 4u);
    ASSERT_TRUE(avatars[0]);
    EXPECT_EQ(avatars[0]->width, 128);
    EXPECT_EQ(avatars[0]->height, 64);
    EXPECT_TRUE(content->child(0).findChild("Avatar")->getComponent<UiImage>()->hasPicture());
    // The undecodable answer, "Null" and the file link all end alike: an empty slot and an image
    // without a picture.
    for (int row = 1; row < 4; ++row) {
        EXPECT_FALSE(avatars[static_cast<size_t>(row)]) << row;
        EXPECT_FALSE(
            content->child(row).findChild("Avatar")->getComponent<UiImage>()->hasPicture());
    }
    EXPECT_EQ(Requests("avatar.png"), 1);
}

TEST_F(ScoreChains, TheCountryComesFromTheSystemLanguageUntilOneIsStored) {
    const struct {
        const char* language;
        const char* stored;
    } cases[] = {{"German", "DE"}, {"Czech", "HK"}, {"Unknown", ""}, {"Klingon", ""}};
    for (const auto& c : cases) {
        // Without this the code stored by the case before would be found, and the system language
        // would not be asked.
        SaveLoadData::DeleteVar("CodeCountry");
        Device::overrideSystemLanguage(c.language);
        GameObject& holder = world.createObject("country");
        holder.addComponent<GetCountryPlayer>();
        // One frame lets the new component do its work.
        Frames(1);
        EXPECT_EQ(SaveLoadData::LoadData("CodeCountry", true), c.stored) << c.language;
        // An empty stored code is sent as "Null": the test on the first character picks the stored
        // text for "DE" and "Null" for "".
        EXPECT_EQ(ScoreClient::Country(), *c.stored ? c.stored : "Null");
        world.destroy(holder);
    }
    // With a code already stored, the German system language must not replace it.
    SaveLoadData::SaveData("CodeCountry", "VN", true);
    Device::overrideSystemLanguage("German");
    world.createObject("country").addComponent<GetCountryPlayer>();
    Frames(1);
    EXPECT_EQ(ScoreClient::Country(), "VN");
}

TEST_F(ScoreChains, AgainstTheRealServerThePostedPlayerIsInEveryList) {
    ScoreServerProcess real("sqlite:" + (dir.path() / "scores.db").string());
    Modules::SetServerAddress(real.baseAddress());
    // A rival is posted straight to the server, without the game's client: more points than the
    // player, the same country and no wins, which decides her place in the three lists below.
    ASSERT_EQ(real.post("PostScoreTL.php", formBody({{"table", "useTramloop"},
                                                     {"idUser", "other"},
                                                     {"name", "Zoe"},
                                                     {"avatar", "Null"},
                                                     {"score", "9000"},
                                                     {"country", "DE"},
                                                     {"win", "0"},
                                                     {"lose", "0"},
                                                     {"fail", "0"}}))
                  .body,
              "Done");
    SaveLoadData::SaveData("CodeCountry", "DE", true);
    // The name and the avatar link hold characters with a meaning in form data, such as & and =.
    // Unless they are encoded on the way, the fields would be cut short or split.
    Modules::fbName = "Ann & <b>Co</b>";
    Modules::fbLinkAvatar = "https://pics.example/a?g&width=128&height=128";
    // The half point checks the conversion to text: the list gives the score back as "4322".
    Modules::totalScore = 4321.5f;
    Modules::winNow = 2;
    const auto post = ScoreClient::PostScore();
    ASSERT_TRUE(RunUntil([&] { return post->isDone(); }));
    ASSERT_TRUE(post->confirmed());
    // The wins are cleared once the post is confirmed, so the next post does not count them twice.
    EXPECT_EQ(Modules::winNow, 0);

    // The underscore keeps this name apart from the fixture's own world, which the tests use to
    // create objects.
    const WebRequest world_ = ScoreClient::RequestList(ScoreClient::ScoreList::world);
    const WebRequest country = ScoreClient::RequestList(ScoreClient::ScoreList::country);
    const WebRequest races = ScoreClient::RequestList(ScoreClient::ScoreList::multiplayer);
    ASSERT_TRUE(RunUntil([&] { return world_.isDone() && country.isDone() && races.isDone(); }));
    const RankingRow mine{"Ann & <b>Co</b>", "https://pics.example/a?g&width=128&height=128",
                          "4322", 2};
    EXPECT_EQ(ScoreClient::ReadList(world_),
              (std::vector<RankingRow>{{"Zoe", "Null", "9000", 1}, mine}));
    // Both players are in DE, so the country list equals the world list, ranks included.
    EXPECT_EQ(ScoreClient::ReadList(country), ScoreClient::ReadList(world_));
    // This list ranks by wins: the score column holds the 2 wins posted above, and Zoe, with none,
    // is not in it, so the player comes first.
    EXPECT_EQ(ScoreClient::ReadList(races),
              (std::vector<RankingRow>{{mine.name, mine.avatar, "2", 1}}));
}

}  // namespace
}  // namespace tl::test
