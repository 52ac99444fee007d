#include "autopilot/TrackAhead.h"

#include <algorithm>
#include <limits>

#include "core/Modules.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "track/BarrierController.h"
#include "track/BarrierInformation.h"

namespace autopilot {
namespace {

// The runner's body: its front face, half its width with a little room, its height standing
// and rolled.
constexpr float kRunnerFront = 0.5f;
constexpr float kHalfWidth = 0.65f;
constexpr float kStandingHeight = 3.0f;
constexpr float kRolledHeight = 1.5f;
// What a plain jump clears, with room to spare, and what counts as a surface to run onto.
constexpr float kJumpClears = 1.6f;
constexpr float kStepUp = 0.3f;
// How far ahead and how far behind the runner's front the track is read.
constexpr float kReach = 90.0f;
constexpr float kBehind = 2.0f;
// A stretch without ground longer than this needs another lane.
constexpr float kLongestGapJumped = 8.0f;

// Metres per second a driving barrier comes at the runner with; 0 for a standing one.
float DrivingSpeed(const tl::GameObject& object, const tl::World& world) {
    const BarrierController* driver = object.getComponentInParent<BarrierController>();
    if (!driver || !driver->startNow || driver->speedMove >= 0)
        return 0;
    return -driver->speedMove * Modules::speedGame / world.time().fixedDeltaTime;
}

bool InLane(const tl::Aabb& box, float laneX) {
    return box.min.x <= laneX + kHalfWidth && box.max.x >= laneX - kHalfWidth;
}

}  // namespace

const Obstacle* LaneAhead::first(Pass pass) const {
    for (const Obstacle& o : obstacles) {
        if (o.pass == pass)
            return &o;
    }
    return nullptr;
}

float LaneAhead::secondsToWall() const {
    const Obstacle* wall = first(Pass::lane);
    return wall ? wall->seconds : std::numeric_limits<float>::max();
}

// The barriers of one lane, nearest first, classed against the height the runner runs at
// there: a ramp lifts it, a top it runs onto carries it until that top ends.
void TrackReader::ClassBarriers(std::vector<Seen>& seen, float ground, float speed,
                                LaneAhead& lane) {
    std::sort(seen.begin(), seen.end(),
              [](const Seen& a, const Seen& b) { return a.box.min.z < b.box.min.z; });
    float height = ground;
    float surfaceEnds = -std::numeric_limits<float>::infinity();
    for (const Seen& s : seen) {
        if (s.box.min.z > surfaceEnds + 1.0f)
            height = ground;
        const bool ramp = s.barrier->typeBarrier == TypeBarrier::neverFall;
        if (ramp || s.box.max.y <= height + kStepUp) {
            height = std::max(height, s.box.max.y);
            surfaceEnds = std::max(surfaceEnds, s.box.max.z);
            continue;
        }
        if (s.box.min.y >= height + kStandingHeight)
            continue;  // overhead
        Obstacle obstacle;
        obstacle.nearZ = s.box.min.z;
        obstacle.farZ = s.box.max.z;
        obstacle.top = s.box.max.y;
        obstacle.stumble = s.barrier->typeBarrier == TypeBarrier::slowSpeed;
        if (s.box.min.y >= height + kRolledHeight + 0.1f)
            obstacle.pass = Pass::roll;
        else if (s.box.max.y <= height + kJumpClears)
            obstacle.pass = Pass::jump;
        else
            obstacle.pass = Pass::lane;
        const float closing = speed + s.ownSpeed;
        obstacle.seconds =
            closing > 0 ? std::max(0.0f, s.box.min.z - kRunnerFront) / closing : 0.0f;
        lane.obstacles.push_back(obstacle);
    }
}

// Stretches of the lane with no ground at or below the runner's height.
void TrackReader::AddGaps(std::vector<tl::Aabb>& floors, float ground, float speed,
                          LaneAhead& lane) {
    std::sort(floors.begin(), floors.end(),
              [](const tl::Aabb& a, const tl::Aabb& b) { return a.min.z < b.min.z; });
    float covered = -kBehind;
    auto gap = [&](float from, float to) {
        if (to - from < 0.5f)
            return;
        Obstacle obstacle;
        obstacle.nearZ = from;
        obstacle.farZ = to;
        obstacle.top = ground;
        obstacle.pass = to - from <= kLongestGapJumped ? Pass::jump : Pass::lane;
        obstacle.seconds = speed > 0 ? std::max(0.0f, from - kRunnerFront) / speed : 0.0f;
        lane.obstacles.push_back(obstacle);
    };
    for (const tl::Aabb& floor : floors) {
        if (floor.min.z > covered)
            gap(covered, floor.min.z);
        covered = std::max(covered, floor.max.z);
    }
    // Ground that ends before the reach may just not be laid yet: no gap is made of it.
}

const TrackAhead& TrackReader::read(const tl::World& world, float ground, float laneWidth,
                                    float speed) {
    TrackAhead& ahead = ahead_;
    for (LaneAhead& lane : ahead.lanes) {
        lane.obstacles.clear();
        lane.collectibles = 0;
    }
    ahead.speed = speed;
    const tl::PhysicsWorld* physics = world.system<tl::PhysicsWorld>();
    if (!physics)
        return ahead;
    const tl::LayerTable& layers = world.layers();
    const std::uint32_t barrierLayer = layers.bit("MCG-Barrier");
    const std::uint32_t terrainLayer = layers.bit("MCG-Terrain");
    const float side = laneWidth + kHalfWidth;
    const tl::Aabb reach{{-side, ground - 50.0f, kRunnerFront - kBehind},
                         {side, ground + 12.0f, kReach}};

    for (auto& lane : barriers_)
        lane.clear();
    for (auto& lane : floors_)
        lane.clear();
    physics->overlapBox(reach, found_);
    for (const auto& [collider, box] : found_) {
        std::array<bool, TrackAhead::kLanes> inLane{};
        bool anyLane = false;
        for (size_t i = 0; i < inLane.size(); ++i) {
            inLane[i] = InLane(box, (static_cast<float>(i) - 1) * laneWidth);
            anyLane = anyLane || inLane[i];
        }
        if (!anyLane)
            continue;
        if (collider->isTrigger()) {
            for (size_t i = 0; i < inLane.size(); ++i) {
                if (inLane[i] && box.max.z > kRunnerFront)
                    ++ahead.lanes[i].collectibles;
            }
            continue;
        }
        // Looked up once for all the lanes the collider spans.
        const tl::GameObject& object = collider->gameObject();
        const std::uint32_t layer = 1u << collider->layer();
        const BarrierInformation* barrier =
            (layer & barrierLayer) != 0 ? object.getComponent<BarrierInformation>() : nullptr;
        const auto addToLanes = [&inLane](auto& perLane, const auto& entry) {
            for (size_t i = 0; i < inLane.size(); ++i) {
                if (inLane[i])
                    perLane[i].push_back(entry);
            }
        };
        const bool floor = box.max.y <= ground + kStepUp;
        if (barrier)
            addToLanes(barriers_, Seen{box, barrier, DrivingSpeed(object, world)});
        if (floor && (barrier || (layer & terrainLayer) != 0))
            addToLanes(floors_, box);
    }
    for (size_t i = 0; i < barriers_.size(); ++i) {
        LaneAhead& lane = ahead.lanes[i];
        ClassBarriers(barriers_[i], ground, ahead.speed, lane);
        AddGaps(floors_[i], ground, ahead.speed, lane);
        std::sort(lane.obstacles.begin(), lane.obstacles.end(),
                  [](const Obstacle& a, const Obstacle& b) { return a.nearZ < b.nearZ; });
    }
    return ahead;
}

}  // namespace autopilot
