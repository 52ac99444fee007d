// The track's own content, read from its block data: every block has ground under its lanes
// and walls on both sides for its whole length, coins in its coin slots, and every lane can be
// passed by a jump, a roll or a lane change, whether its barriers stand or give way; mission
// tokens and challenge letters stand where the runner can reach them; the bonus road can be
// entered and ends in a box; tunnels carry their markers; the scenes start with a tutorial loop
// that supports the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/game_start.h"
#include "core/Modules.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/register_physics.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "track/BarrierController.h"
#include "track/BarrierInformation.h"
#include "track/ItemInformation.h"
#include "track/TerrainInformation.h"

namespace tl::test {
namespace {

// What the runner can do, with room to spare: a jump clears a barrier up to 1.4 high, a roll
// passes under one from 2.2 up, a lane change needs 6 m of free road in both lanes.
constexpr float kJumpTop = 1.4f;
constexpr float kRollBottom = 2.2f;
constexpr float kLaneChange = 6.0f;
constexpr float kRunnerHalfWidth = 0.8f;
// Two jumps or rolls in one lane need this much room between them.
constexpr float kActionSpacing = 8.0f;
// From one roof to the next the runner crosses a gap this wide without falling.
constexpr float kRoofGap = 3.0f;
constexpr float kCell = 0.5f;
constexpr std::array<int, 3> kLanes{-1, 0, 1};

// A solid part of a barrier in the block's frame. One that drives towards the runner closes
// its lane from where the two meet: `reach` ahead of its place.
struct Solid {
    Aabb box;
    TypeBarrier kind;
    float reach = 0;
    bool drives() const { return reach > 0; }
};

// How far ahead of its place a barrier driving at `speedMove` a physics step meets the runner:
// it starts once within rangeRunObj and closes in at its own speed while the track brings it
// at the stream's (both scale with the game speed).
struct DriveRule {
    float rangeRunObj = 0;
    float streamSpeed = 0;  // the stream's numEditSpeed, metres a second per unit of game speed
    float step = 0;         // the physics step
    float Reach(float speedMove) const {
        const float own = -speedMove / step;
        return rangeRunObj * own / (own + streamSpeed);
    }
};
DriveRule driveRule;

// The stream's numEditSpeed as the game scene sets it.
float StreamSpeed(const nlohmann::json& node) {
    if (node.is_object()) {
        if (node.value("type", "") == "TerrainController" && node.contains("numEditSpeed"))
            return node["numEditSpeed"].get<float>();
        for (const auto& [key, value] : node.items()) {
            if (const float found = StreamSpeed(value); found > 0)
                return found;
        }
    } else if (node.is_array()) {
        for (const auto& value : node) {
            if (const float found = StreamSpeed(value); found > 0)
                return found;
        }
    }
    return 0;
}

// One world for the suite: the blocks are loaded once.
class TrackContent : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        registerGameComponents();
        registerPhysicsComponents();
        registerAudioComponents();
        registerRenderComponents();
        world = std::make_unique<World>();
        world->setContentDirectory(TRAMLOOP_CONTENT_DIR);
        RenderSystemOptions none;
        none.output = RenderOutput::none;
        world->addSystem<RenderSystem>(none);
        world->addSystem<AudioSystem>(
            AudioDeviceOptions{.headless = true},
            SoundLibrary::loadFolder(std::filesystem::path(TRAMLOOP_CONTENT_DIR) / "sounds"));
        std::ifstream file(std::filesystem::path(TRAMLOOP_CONTENT_DIR) / kPool);
        const nlohmann::json pool = nlohmann::json::parse(file);
        const nlohmann::json& component = pool["objects"][0]["components"][0];
        for (const auto& scene : component["listSceneTerrain"])
            scenes.push_back(scene["listTerrain"].get<std::vector<std::string>>());
        for (const auto& path : component["listTypeTerrain"])
            templates.push_back(path.get<std::string>().substr(1));
        std::ifstream game(std::filesystem::path(TRAMLOOP_CONTENT_DIR) / "scenes/MainGame.json");
        driveRule = {Modules::rangeRunObj, StreamSpeed(nlohmann::json::parse(game)),
                     world->time().fixedDeltaTime};
        ASSERT_GT(driveRule.streamSpeed, 0) << "the stream's numEditSpeed in MainGame.json";
    }
    static void TearDownTestSuite() { world.reset(); }
    static TerrainInformation& Block(const std::string& path) {
        return *world->loadTemplate(path).getComponent<TerrainInformation>();
    }
    // The block with its display and substitute lists built afresh.
    static TerrainInformation& Listed(const std::string& path) {
        TerrainInformation& block = Block(path);
        block.listDisplays.clear();
        block.listInsteads.clear();
        block.GetStart();
        return block;
    }

    static constexpr const char* kPool = "scenes/loading/pool_terrains.json";
    static inline std::unique_ptr<World> world;
    static inline std::vector<std::vector<std::string>> scenes;
    static inline std::vector<std::string> templates;
};

// Walks `object`'s subtree for barrier colliders that stand (not walls: they line the road).
void CollectSolids(const GameObject& object, float reach, std::vector<Solid>& out) {
    if (const auto* controller = object.getComponent<BarrierController>();
        controller && controller->speedMove < 0)
        reach = driveRule.Reach(controller->speedMove);
    const auto* collider = object.getComponent<BoxCollider>();
    const auto* information = object.getComponent<BarrierInformation>();
    if (collider && information && !information->isWallLeft && !information->isWallRight)
        out.push_back({collider->worldBounds(), information->typeBarrier, reach});
    for (int i = 0; i < object.childCount(); ++i)
        CollectSolids(object.child(i), reach, out);
}

// The barriers that stand when every display stands, or when every display that has a
// substitute gives way to it.
std::vector<Solid> StandingSolids(TerrainInformation& block, bool substitutesShown) {
    std::vector<Solid> solids;
    for (const ObjectRef& display : block.listDisplays) {
        const auto* controller = display->getComponent<BarrierController>();
        const bool givesWay = substitutesShown && controller && controller->objectOther;
        CollectSolids(givesWay ? *controller->objectOther : *display, 0, solids);
    }
    return solids;
}

bool InLane(const Aabb& box, int lane) {
    const float centre = 5.0f * static_cast<float>(lane);
    return box.min.x < centre + kRunnerHalfWidth && box.max.x > centre - kRunnerHalfWidth;
}

// Cells of each lane the runner cannot be in, along the block from its start; problems found
// on the way (barriers too close together) go to `faults`.
std::map<int, std::vector<bool>> BlockedCells(const std::vector<Solid>& solids, float length,
                                              std::vector<std::string>& faults) {
    const int cells = static_cast<int>(length / kCell);
    const auto cell = [&](float z) {
        return std::clamp(static_cast<int>((z + 0.5f * length) / kCell), 0, cells);
    };
    std::map<int, std::vector<bool>> blocked;
    for (const int lane : kLanes) {
        std::vector<bool>& row = blocked[lane];
        row.assign(static_cast<size_t>(cells) + 1, false);
        std::vector<Solid> here;
        for (const Solid& s : solids) {
            if (InLane(s.box, lane))
                here.push_back(s);
        }
        std::sort(here.begin(), here.end(),
                  [](const Solid& a, const Solid& b) { return a.box.min.z < b.box.min.z; });
        float lastAction = -1e9f;
        float roofEnd = -1e9f, roofTop = 0;  // the roof the runner is on after a ramp
        for (const Solid& s : here) {
            const bool onRoof =
                s.box.min.z <= roofEnd + kRoofGap && std::fabs(s.box.max.y - roofTop) <= 0.5f;
            if (s.kind == TypeBarrier::neverFall || onRoof) {
                if (s.box.max.z > roofEnd) {
                    roofEnd = s.box.max.z;
                    roofTop = s.box.max.y;
                }
                continue;
            }
            const bool jump = s.box.max.y <= kJumpTop;
            const bool roll = s.box.min.y >= kRollBottom;
            if ((jump || roll) && !s.drives()) {
                if (s.box.min.z - lastAction < kActionSpacing && s.box.min.z > lastAction) {
                    faults.push_back("lane " + std::to_string(lane) + ": a jump or roll at z " +
                                     std::to_string(s.box.min.z) + " comes too soon");
                }
                lastAction = s.box.max.z;
                continue;
            }
            const int from = cell(s.box.min.z - s.reach);
            for (int k = from; k <= cell(s.box.max.z); ++k)
                row[static_cast<size_t>(k)] = true;
        }
    }
    return blocked;
}

// The runner, starting in `lane` (or, when that lane closes within a lane change, in a free
// neighbour, as if it had changed before the block), reaches the end of the block running,
// jumping, rolling and changing lanes.
bool Passable(const std::map<int, std::vector<bool>>& blocked, int start) {
    const int cells = static_cast<int>(blocked.at(0).size()) - 1;
    const int change = static_cast<int>(kLaneChange / kCell);
    const auto freeOver = [&](int lane, int from, int to) {
        if (lane < -1 || lane > 1)
            return false;
        for (int k = from; k <= std::min(to, cells); ++k) {
            if (blocked.at(lane)[static_cast<size_t>(k)])
                return false;
        }
        return true;
    };
    std::set<std::pair<int, int>> seen;
    std::vector<std::pair<int, int>> open;
    if (freeOver(start, 0, change)) {
        open.emplace_back(start, 0);
    } else {
        for (const int next : {start - 1, start + 1}) {
            if (freeOver(next, 0, change))
                open.emplace_back(next, 0);
        }
    }
    while (!open.empty()) {
        const auto [lane, k] = open.back();
        open.pop_back();
        if (!seen.insert({lane, k}).second)
            continue;
        if (k >= cells)
            return true;
        if (freeOver(lane, k + 1, k + 1))
            open.emplace_back(lane, k + 1);
        for (const int next : {lane - 1, lane + 1}) {
            if (freeOver(lane, k, k + change / 2) && freeOver(next, k, k + change))
                open.emplace_back(next, std::min(k + change, cells));
        }
    }
    return false;
}

TEST_F(TrackContent, EveryBlockHasGroundUnderItsLanesAndWallsAlongBothSides) {
    ASSERT_GE(templates.size(), 40u);
    for (const std::string& path : templates) {
        SCOPED_TRACE(path);
        TerrainInformation& block = Block(path);
        const float half = 0.5f * block.lengthTerrain;
        bool left = false, right = false;
        float groundFrom = 1e9f, groundTo = -1e9f;
        for (BoxCollider* collider :
             block.gameObject().getComponentsInChildren<BoxCollider>(true)) {
            const Aabb box = collider->worldBounds();
            const auto* information = collider->gameObject().getComponent<BarrierInformation>();
            const bool wholeLength = box.min.z <= -half + 0.01f && box.max.z >= half - 0.01f;
            if (information && wholeLength && information->neverDestroy) {
                left = left || (information->isWallLeft && box.max.x <= -7.5f);
                right = right || (information->isWallRight && box.min.x >= 7.5f);
            }
            const bool underLanes = box.min.x <= -5 - kRunnerHalfWidth &&
                                    box.max.x >= 5 + kRunnerHalfWidth &&
                                    std::fabs(box.max.y) < 0.01f;
            if (!information && underLanes &&
                collider->gameObject().layer() == *world->layers().index("MCG-Terrain")) {
                groundFrom = std::min(groundFrom, box.min.z);
                groundTo = std::max(groundTo, box.max.z);
            }
        }
        EXPECT_TRUE(left && right) << "walls on both sides along the whole block";
        EXPECT_LE(groundFrom, -half + 0.01f);
        EXPECT_GE(groundTo, half - 0.01f);
    }
}

TEST_F(TrackContent, EveryBlockHasCoinsInItsSlots) {
    for (const std::string& path : templates) {
        SCOPED_TRACE(path);
        TerrainInformation& block = Block(path);
        ASSERT_TRUE(block.coinDisplays && block.coinInsteads);
        int coins = 0;
        for (int row = 0; row < block.coinDisplays->childCount(); ++row) {
            const GameObject& groups = block.coinDisplays->child(row);
            for (int group = 0; group < groups.childCount(); ++group)
                coins += groups.child(group).childCount();
        }
        EXPECT_GE(coins, 5);
    }
}

TEST_F(TrackContent, EveryLaneOfEveryBlockCanBePassedWhetherItsBarriersStandOrGiveWay) {
    for (const std::string& path : templates) {
        TerrainInformation& block = Listed(path);
        for (const bool substitutes : {false, true}) {
            SCOPED_TRACE(path + (substitutes ? " (substitutes shown)" : ""));
            std::vector<std::string> faults;
            const auto blocked =
                BlockedCells(StandingSolids(block, substitutes), block.lengthTerrain, faults);
            EXPECT_TRUE(faults.empty()) << faults.front();
            for (const int lane : kLanes)
                EXPECT_TRUE(Passable(blocked, lane)) << "lane " << lane;
        }
    }
}

// The solids of `block` moved `by` along the track.
std::vector<Solid> Shifted(std::vector<Solid> solids, float by) {
    for (Solid& solid : solids) {
        solid.box.min.z += by;
        solid.box.max.z += by;
    }
    return solids;
}

// Where two blocks meet, a barrier at the end of one and another at the start of the next must
// still leave a way: every pair the stream can lay one after the other (the next code of a
// scene, wrapping, or a variant in its place) is checked laid end to end.
TEST_F(TrackContent, EveryTwoBlocksASceneLaysOneAfterTheOtherCanBePassed) {
    const auto candidates = [&](const std::string& code) {
        std::vector<std::string> codes{code};
        const TerrainInformation& block = Block("templates/blocks/" + code + ".json");
        codes.insert(codes.end(), block.listTerrainRan.begin(), block.listTerrainRan.end());
        return codes;
    };
    std::set<std::pair<std::string, std::string>> pairs;
    for (const auto& codes : scenes) {
        for (size_t i = 0; i < codes.size(); ++i) {
            for (const std::string& first : candidates(codes[i])) {
                for (const std::string& second : candidates(codes[(i + 1) % codes.size()]))
                    pairs.insert({first, second});
            }
        }
    }
    for (const auto& [first, second] : pairs) {
        TerrainInformation& a = Listed("templates/blocks/" + first + ".json");
        TerrainInformation& b = Listed("templates/blocks/" + second + ".json");
        const float length = a.lengthTerrain + b.lengthTerrain;
        for (const bool substitutesA : {false, true}) {
            for (const bool substitutesB : {false, true}) {
                SCOPED_TRACE(first + (substitutesA ? " (substitutes)" : "") + " then " + second +
                             (substitutesB ? " (substitutes)" : ""));
                std::vector<Solid> solids =
                    Shifted(StandingSolids(a, substitutesA), -0.5f * b.lengthTerrain);
                const std::vector<Solid> next =
                    Shifted(StandingSolids(b, substitutesB), 0.5f * a.lengthTerrain);
                solids.insert(solids.end(), next.begin(), next.end());
                std::vector<std::string> faults;
                const auto blocked = BlockedCells(solids, length, faults);
                EXPECT_TRUE(faults.empty()) << faults.front();
                for (const int lane : kLanes)
                    EXPECT_TRUE(Passable(blocked, lane)) << "lane " << lane;
            }
        }
    }
}

// A token or letter inside a tram, or in the path of one driving at the runner, could never be
// taken; the normal scenes carry both, so a goal of either kind can be finished in any of them.
TEST_F(TrackContent, MissionTokensAndChallengeLettersStandInFreeRoadOfTheNormalScenes) {
    for (const auto& codes : scenes) {
        const bool sky = codes.front().front() == 'S' || codes.front().front() == 'T';
        std::set<TypeItems> kinds;
        for (const std::string& code : codes) {
            TerrainInformation& block = Listed("templates/blocks/" + code + ".json");
            for (const bool substitutes : {false, true}) {
                SCOPED_TRACE(code + (substitutes ? " (substitutes shown)" : ""));
                std::vector<std::string> faults;
                const auto blocked =
                    BlockedCells(StandingSolids(block, substitutes), block.lengthTerrain, faults);
                for (const ObjectRef& display : block.listDisplays) {
                    const auto* item = display->getComponent<ItemInformation>();
                    if (!item || (item->typeItem != TypeItems::missions &&
                                  item->typeItem != TypeItems::challenge))
                        continue;
                    kinds.insert(item->typeItem);
                    const Vec3 at = display->transform().position();
                    const float half = 0.5f * block.lengthTerrain;
                    ASSERT_TRUE(std::fabs(at.z) < half) << display->name();
                    const int lane = static_cast<int>(std::lround(at.x / 5));
                    ASSERT_TRUE(lane >= -1 && lane <= 1 && std::fabs(at.x - 5.0f * lane) < 0.01f)
                        << display->name() << " stands between lanes";
                    const size_t cell = static_cast<size_t>((at.z + half) / kCell);
                    EXPECT_FALSE(blocked.at(lane)[cell]) << display->name() << " at z " << at.z;
                }
            }
        }
        if (!sky) {
            EXPECT_EQ(kinds, (std::set<TypeItems>{TypeItems::missions, TypeItems::challenge}))
                << "the scene of " << codes.front();
        }
    }
}

// The kinds of the items a block can show, substitutes included.
std::set<TypeItems> ItemKinds(TerrainInformation& block) {
    std::set<TypeItems> kinds;
    for (const ObjectRef& list : {block.containDisplays, block.containInsteads}) {
        for (const ItemInformation* item : list->getComponentsInChildren<ItemInformation>(true))
            kinds.insert(item->typeItem);
    }
    return kinds;
}

// A bonus road is reached from the street and ends at its last block with a box in every lane
// (the runner cannot pass by it); a tunnel locks the head start from its mouth to its end.
TEST_F(TrackContent, TheBonusRoadIsReachedFromTheStreetAndEndsInABoxInEveryLane) {
    bool start = false;
    for (const auto& codes : scenes) {
        const bool sky = codes.front().front() == 'S' || codes.front().front() == 'T';
        for (const std::string& code : codes) {
            TerrainInformation& block = Block("templates/blocks/" + code + ".json");
            start = start || (!sky && ItemKinds(block).count(TypeItems::roadBonus));
        }
        if (!sky)
            continue;
        SCOPED_TRACE(codes.back());
        TerrainInformation& last = Block("templates/blocks/" + codes.back() + ".json");
        std::set<int> lanes;
        for (const ItemInformation* item :
             last.containDisplays->getComponentsInChildren<ItemInformation>(true)) {
            if (item->typeItem == TypeItems::boxBonus)
                lanes.insert(static_cast<int>(std::lround(item->transform().position().x / 5)));
        }
        EXPECT_EQ(lanes, (std::set<int>{-1, 0, 1}));
    }
    EXPECT_TRUE(start);
    for (const std::string& path : templates) {
        std::ifstream file(std::filesystem::path(TRAMLOOP_CONTENT_DIR) / path);
        const std::string text((std::istreambuf_iterator<char>(file)), {});
        if (text.find("templates/track/tunnel_60.json") == std::string::npos)
            continue;
        SCOPED_TRACE(path);
        const std::set<TypeItems> kinds = ItemKinds(Block(path));
        EXPECT_TRUE(kinds.count(TypeItems::startTunner) && kinds.count(TypeItems::endTunner));
    }
}

TEST_F(TrackContent, SceneZeroOpensWithATutorialLoopThatSupportsTheMenuAndBonusScenesAreLong) {
    ASSERT_GE(scenes.size(), 5u);
    ASSERT_GE(scenes[0].size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(scenes[0][static_cast<size_t>(i)]);
        TerrainInformation& block =
            Block("templates/blocks/" + scenes[0][static_cast<size_t>(i)] + ".json");
        EXPECT_TRUE(block.supportMenu);
        EXPECT_EQ(block.listTerrainRan.size(), 0u);
    }
    int bonus = 0;
    for (const auto& codes : scenes) {
        const bool sky = codes.front().front() == 'S' || codes.front().front() == 'T';
        bonus += sky;
        if (sky) {
            EXPECT_GE(codes.size(), 5u);
        }
    }
    EXPECT_EQ(bonus, 2);
}

TEST(PassabilityRules, ABlockedLaneNeedsAFreeNeighbourAndASolidRowBlocksTheWay) {
    const auto wall = [](int lane, float z0, float z1, float top = 4.1f) {
        const float x = 5.0f * static_cast<float>(lane);
        return Solid{{{x - 1.7f, 0, z0}, {x + 1.7f, top, z1}}, TypeBarrier::normal};
    };
    std::vector<std::string> faults;
    const auto tramLeft = BlockedCells({wall(-1, -6, 6)}, 40, faults);
    EXPECT_TRUE(Passable(tramLeft, -1));
    const auto allThree =
        BlockedCells({wall(-1, -6, 6), wall(0, -6, 6), wall(1, -6, 6)}, 40, faults);
    EXPECT_FALSE(Passable(allThree, 0));
    const auto lowRow = BlockedCells(
        {wall(-1, 0, 0.5f, 1.2f), wall(0, 0, 0.5f, 1.2f), wall(1, 0, 0.5f, 1.2f)}, 40, faults);
    EXPECT_TRUE(Passable(lowRow, 1));
    // Trams in the two outer lanes with no room between them to change: the middle must stay.
    const auto staggered =
        BlockedCells({wall(-1, -10, 4), wall(1, 0, 14), wall(0, 2, 3)}, 40, faults);
    EXPECT_FALSE(Passable(staggered, 0));
    // Each passable alone, not one after the other: the first ends closing two lanes, the next
    // starts closing the third.
    const std::vector<Solid> endsClosed = {wall(-1, 10, 20), wall(0, 10, 20)};
    const std::vector<Solid> startsClosed = {wall(1, -20, -10)};
    for (const int lane : kLanes) {
        EXPECT_TRUE(Passable(BlockedCells(endsClosed, 40, faults), lane));
        EXPECT_TRUE(Passable(BlockedCells(startsClosed, 40, faults), lane));
    }
    std::vector<Solid> both = Shifted(endsClosed, -20);
    const std::vector<Solid> next = Shifted(startsClosed, 20);
    both.insert(both.end(), next.begin(), next.end());
    EXPECT_FALSE(Passable(BlockedCells(both, 80, faults), 1));
    // A tram driving towards the runner closes its lane from where they meet, ahead of it.
    const Solid driving{wall(0, 30, 34).box, TypeBarrier::normal, 20};
    const auto blocked = BlockedCells({driving}, 80, faults);
    EXPECT_FALSE(blocked.at(0)[static_cast<size_t>((30 - 20 + 40) / kCell) - 1]);
    EXPECT_TRUE(blocked.at(0)[static_cast<size_t>((30 - 20 + 40) / kCell) + 1]);
    EXPECT_TRUE(faults.empty());
}

}  // namespace
}  // namespace tl::test
