// Collectibles on the track: whether one appears when its block is laid, coins that wait until
// the runner is near, the letter a challenge letter carries, the three kinds of magnet, a pulled
// coin's flight and count, and the sky trail's lane changes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/Modules.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/track_fixture.h"
#include "track/HighItemsController.h"
#include "track/ItemInformation.h"
#include "track/MagnetController.h"
#include "track/MoveToMagnet.h"

namespace tl::test {
namespace {

// Lays items around a runner at the origin and checks when they appear and how coins are drawn in.
// CallStart decides whether an item or its substitute is active; a coin goes through a second
// stage, where its child stays hidden until a world step finds it near enough ahead. Magnets mark
// a coin by adding a MoveToMagnet component, which then carries it to the target, counts it and
// puts it back. The decisions depend on flags in Modules, so tests set these before calling
// CallStart or stepping.
class Collectibles : public TrackFixture {
  protected:
    void SetUp() override {
        TrackFixture::SetUp();
        physics = &world.addSystem<PhysicsWorld>();
        runner = &world.createObject("Runner");
        Modules::mainCharacter = runner;
    }
    // An item at `at`; a coin has one child, the coin itself, and a trigger volume.
    ItemInformation& Item(TypeItems kind, Vec3 at, bool high = false) {
        GameObject& object = world.createObject("Item");
        object.transform().setPosition(at);
        world.createObject("Mesh", &object);
        auto& box = object.addComponent<BoxCollider>();
        box.setTrigger(true);
        auto& item = object.addComponent<ItemInformation>();
        item.typeItem = kind;
        item.heightItem = high;
        return item;
    }
    // Active alone is not enough, since a new object is active before anything was decided;
    // startNow shows that CallStart chose to show it.
    static bool Shown(const ItemInformation& item) {
        return item.gameObject().activeSelf() && item.startNow;
    }
    // A waiting coin's own object can be active while its coins are hidden, so the first child is
    // what tells whether they can be seen.
    static bool CoinsShown(const ItemInformation& item) { return item.FirstChildShown(); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            world.step(0.02f);
    }

    PhysicsWorld* physics = nullptr;
    GameObject* runner = nullptr;
};

TEST_F(Collectibles, WhetherAnItemAppearsDependsOnTheStateTheDistanceAndTheFlight) {
    // Each row changes the state through its own function. The pairs sit close to the limits: on
    // the menu 30 is still too near and 31 is not, and in the bonus effect an item at 5 appears
    // only with useBonus set.
    const struct {
        const char* what;
        std::function<void()> set;
        float z;
        bool high;
        bool shown;
    } cases[] = {
        {"in play", [] {}, 5, false, true},
        {"during the guide", [] { Modules::gameGuide = "YES"; }, 40, false, false},
        {"on the menu near the runner", [] { Modules::statusGame = StatusGame::menu; }, 30, false,
         false},
        {"on the menu beyond the take-off", [] { Modules::statusGame = StatusGame::menu; }, 31,
         false, true},
        {"in the balloon's flight far ahead", [] { Modules::statusGame = StatusGame::flyScene; },
         40, false, true},
        {"on the bonus road",
         [] {
             Modules::statusGame = StatusGame::bonusEffect;
             Modules::useBonus = true;
         },
         5, false, true},
        {"in the bonus effect, near", [] { Modules::statusGame = StatusGame::bonusEffect; }, 5,
         false, false},
        {"after the crash", [] { Modules::statusGame = StatusGame::over; }, 40, false, false},
        {"on the ground under a jetpack", [] { Modules::useRocket = true; }, 5, false, false},
        {"in the sky under a hoverbike", [] { Modules::useCable = true; }, 5, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Everything goes back to a plain run before the row's own change is applied, so no flag
        // leaks from one row into the next. Calling set() any earlier would let these lines wipe
        // out its work.
        Modules::RestoreInitialValues();
        Modules::statusGame = StatusGame::play;
        Modules::gameGuide = "NO";
        c.set();
        ItemInformation& item = Item(TypeItems::key, {0, 1, c.z}, c.high);
        item.CallStart();
        EXPECT_EQ(Shown(item), c.shown);
    }
}

TEST_F(Collectibles, AnItemThatGivesWayShowsItsSubstituteWhichDecidesInTurn) {
    ItemInformation& item = Item(TypeItems::magnet, {0, 0, 20});
    ItemInformation& other = Item(TypeItems::sneaker, {0, 0, 20});
    // Hidden beforehand, so that seeing it shown proves the magnet that gave way switched it on.
    other.gameObject().setActive(false);
    item.percentShow = 0;
    item.objectOther = &other.gameObject();
    item.CallStart();
    EXPECT_FALSE(item.gameObject().activeSelf());
    EXPECT_TRUE(Shown(other));
}

TEST_F(Collectibles, WaitingCoinsShowFiftyUnitsAheadButNotBesideOrBehindTheRunner) {
    // Both edges matter: exactly 50 ahead is shown and 51 is not, while level with the runner, at
    // 0, is already too late.
    const struct {
        float z;
        bool shown;
    } cases[] = {{51, false}, {50, true}, {0.5f, true}, {0, false}, {-3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        ItemInformation& coin = Item(TypeItems::coin, {0, 1, c.z});
        coin.CallStart();
        // CallStart only sets the coin waiting, whatever its distance; the step that follows makes
        // the decision.
        EXPECT_FALSE(CoinsShown(coin));
        Steps(1);
        EXPECT_EQ(CoinsShown(coin), c.shown);
    }
    // Laid before a flight: the ground coins wait while the runner flies, the sky coins until it
    // does.
    ItemInformation& ground = Item(TypeItems::coin, {0, 1, 20});
    ItemInformation& sky = Item(TypeItems::coin, {0, 27, 20}, true);
    ground.CallStart();
    sky.CallStart();
    Steps(1);
    EXPECT_TRUE(CoinsShown(ground));
    EXPECT_FALSE(CoinsShown(sky));
    ItemInformation& later = Item(TypeItems::coin, {0, 1, 20});
    // The flight begins after this coin is laid but before its first step, so it is still waiting
    // and stays hidden. The same step shows the sky coin, which has been waiting since before the
    // flight.
    later.CallStart();
    Modules::useRocket = true;
    Steps(1);
    EXPECT_FALSE(CoinsShown(later));
    EXPECT_TRUE(CoinsShown(sky));
}

TEST_F(Collectibles, ALetterCarriesTheNextLetterNeededAndGoalsOutOfRangeStayHidden) {
    GameObject& models = world.createObject("Models");
    // The models' holder is inactive, so a letter model can be seen only once it hangs under an
    // active item.
    models.setActive(false);
    GameObject& letterB = world.createObject("B", &models);
    Modules::dataChallengeUse = "1;word;AB;0;1,2";
    Modules::listTextRequire = {"A", "B"};
    // With A collected out of A and B, the next letter needed is B at index 1, and both the text
    // and the model must match it.
    Modules::listTextColect = {"A"};
    Modules::listChallenge = {ListChallengeClass{"A", nullptr}, ListChallengeClass{"B", &letterB}};
    ItemInformation& letter = Item(TypeItems::challenge, {0, 1, 20});
    letter.CallStart();
    EXPECT_TRUE(Shown(letter));
    EXPECT_EQ(letter.valueText, "B");
    EXPECT_EQ(letter.indexText, 1);
    // An assertion rather than an expectation, because the next lines follow the pointer.
    ASSERT_TRUE(letter.meshShow);
    EXPECT_EQ(letter.meshShow->parent(), &letter.gameObject());
    EXPECT_EQ(letter.meshShow->name(), "B");

    // Every letter collected: the word is complete and nothing more is shown.
    Modules::listTextColect = {"A", "B"};
    ItemInformation& late = Item(TypeItems::challenge, {0, 1, 20});
    late.CallStart();
    EXPECT_FALSE(Shown(late));

    // A mission whose item index from the server lies outside the list is hidden.
    Modules::dataMissionsUse = "1;run;9;3;1;5";
    Modules::indexItemMissions = 9;
    ItemInformation& token = Item(TypeItems::missions, {0, 1, 20});
    token.CallStart();
    EXPECT_FALSE(Shown(token));
    // With no mission in progress a token never shows.
    Modules::dataMissionsUse.clear();
    Modules::indexItemMissions = 0;
    ItemInformation& none = Item(TypeItems::missions, {0, 1, 20});
    none.CallStart();
    EXPECT_FALSE(Shown(none));
}

TEST_F(Collectibles, EachKindOfMagnetPullsOnlyItsCoins) {
    // The runner stands at height 3, which counts towards the distance: the coin at {5, 1, 6} is
    // about 8.1 away and is pulled, the one at {0, 1, 11} is about 11.2 away and is not.
    runner->transform().setPosition({0, 3, 0});
    // Sneakers and hoverboard pull only a coin in the runner's own lane that has just been passed,
    // and each yields to a stronger helper: sneakers to the magnet, the hoverboard to sneakers.
    const struct {
        const char* what;
        TypeMagnet kind;
        std::function<void()> set;
        Vec3 coin;
        bool pulled;
    } cases[] = {
        {"a magnet, any coin near", TypeMagnet::magnet, [] {}, {5, 1, 6}, true},
        {"a magnet, a coin too far", TypeMagnet::magnet, [] {}, {0, 1, 11}, false},
        {"sneakers, a coin jumped over", TypeMagnet::sneaker, [] {}, {0, 1, -2}, true},
        {"sneakers, a coin in the next lane", TypeMagnet::sneaker, [] {}, {5, 1, -2}, false},
        {"sneakers, a coin ahead", TypeMagnet::sneaker, [] {}, {0, 1, 2}, false},
        {"sneakers under the magnet",
         TypeMagnet::sneaker,
         [] { Modules::useMagnet = true; },
         {0, 1, -2},
         false},
        {"a hoverboard, a coin jumped over", TypeMagnet::hoverboard, [] {}, {0, 1, -2}, true},
        {"a hoverboard with sneakers on",
         TypeMagnet::hoverboard,
         [] { Modules::usePower = true; },
         {0, 1, -2},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each row, because a row may set one of them and the next would inherit it.
        Modules::useMagnet = Modules::usePower = false;
        c.set();
        GameObject& holder = world.createObject("Magnet", runner);
        auto& magnet = holder.addComponent<MagnetController>();
        magnet.typeMagnet = c.kind;
        ItemInformation& coin = Item(TypeItems::coin, c.coin);
        Steps(6);
        // The component's presence is the evidence of a pull; the coin need not have arrived.
        EXPECT_EQ(coin.gameObject().getComponent<MoveToMagnet>() != nullptr, c.pulled);
        // Magnet and coin are removed before the next row, or an earlier magnet could pull a later
        // row's coin and hide a failure.
        world.destroy(holder);
        world.destroy(coin.gameObject());
        Steps(1);
    }
}

TEST_F(Collectibles, APulledCoinFliesStraightInCountsOnceAndGoesHomeHidden) {
    GameObject& block = world.createObject("Block");
    GameObject& target = world.createObject("Target");
    target.transform().setPosition({0, 1, 0});
    ItemInformation& coin = Item(TypeItems::coin, {0, 1, 1});
    // The block is the coin's home. The pull takes the coin out of it for the flight and must
    // remember it to put the coin back.
    coin.gameObject().setParent(&block, true);
    auto& pull = coin.gameObject().addComponent<MoveToMagnet>();
    // A step far longer than the way left must stop at the target, not swing past it.
    pull.Begin(target, 5.0f, 0.1f);
    EXPECT_EQ(coin.gameObject().parent(), nullptr);
    Steps(1);
    EXPECT_NEAR(coin.transform().position().z, 0, 1e-4f);
    // Arriving and being counted are separate: the first step brings the coin to the target, and
    // the count follows within the next three steps.
    EXPECT_EQ(Modules::coinPlayer, 0);
    Steps(3);
    EXPECT_EQ(Modules::coinPlayer, 1);
    EXPECT_FALSE(coin.gameObject().activeSelf());
    EXPECT_EQ(coin.gameObject().parent(), &block);
    // The pull removes itself and leaves the collider enabled, so the coin is an ordinary one
    // again when its block is reused.
    EXPECT_EQ(coin.gameObject().getComponent<MoveToMagnet>(), nullptr);
    EXPECT_TRUE(coin.gameObject().getComponent<BoxCollider>()->enabled());
}

}  // namespace
}  // namespace tl::test
