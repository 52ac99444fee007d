#pragma once
// What the autopilot sees of the track ahead: for each of the three lanes, the barriers that
// stand in it from just behind the runner's front to a reach ahead, each classed by what gets
// the runner past it (nothing, a jump, a roll, or only another lane), with the time left
// before the runner meets it; and how many collectibles lie in the lane.
//
// It reads the physics layer's colliders (what the runner can actually hit) and the barriers'
// own records, at the current transforms, and changes nothing.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/physics/physics_world.h"

class BarrierInformation;

namespace tl {
class World;
}  // namespace tl

namespace autopilot {

enum class Pass {
    jump,  // low enough to jump over
    roll,  // high enough to roll under
    lane,  // only another lane gets past it
};

struct Obstacle {
    Pass pass = Pass::lane;
    float nearZ = 0;       // front face, forward coordinate
    float farZ = 0;        // back face
    float top = 0;         // height of its top
    float seconds = 0;     // until the runner's front meets its front (0 when already there)
    bool stumble = false;  // a touch only slows the runner
};

struct LaneAhead {
    // Nearest first.
    std::vector<Obstacle> obstacles;
    int collectibles = 0;
    // The first obstacle of `pass` or none.
    const Obstacle* first(Pass pass) const;
    // Seconds until the first obstacle that needs another lane (a large number when none).
    float secondsToWall() const;
};

struct TrackAhead {
    static constexpr int kLanes = 3;  // lane -1, 0, 1 at index 0, 1, 2
    std::array<LaneAhead, kLanes> lanes;
    float speed = 0;  // metres per second the track streams at
    LaneAhead& lane(int lane) { return lanes[static_cast<std::size_t>(lane + 1)]; }
    const LaneAhead& lane(int lane) const { return lanes[static_cast<std::size_t>(lane + 1)]; }
};

// Reads the track once a frame; it keeps its lists from one reading to the next, so reading
// allocates nothing once they have grown.
class TrackReader {
  public:
    // `ground` is the height the runner runs at (its feet); lanes are `laneWidth` apart; the
    // track streams at `speed` metres per second. Good until the next reading.
    const TrackAhead& read(const tl::World& world, float ground, float laneWidth, float speed);

  private:
    struct Seen {
        tl::Aabb box;
        const BarrierInformation* barrier;
        float ownSpeed;  // metres per second it drives towards the runner
    };
    static void ClassBarriers(std::vector<Seen>& seen, float ground, float speed, LaneAhead& lane);
    static void AddGaps(std::vector<tl::Aabb>& floors, float ground, float speed, LaneAhead& lane);

    TrackAhead ahead_;
    std::vector<tl::BoxOverlap> found_;
    std::array<std::vector<Seen>, TrackAhead::kLanes> barriers_;
    std::array<std::vector<tl::Aabb>, TrackAhead::kLanes> floors_;
};

}  // namespace autopilot
