#pragma once
// The one seedable random source of the process. Whole-number ranges leave out their upper
// end (and give the lower end when the range is empty); float ranges include both ends.

#include <cstdint>
#include <random>

namespace tl {

class Random {
  public:
    static void seed(std::uint64_t seed);
    // A whole number from `low` up to `high` - 1; `low` when high <= low.
    static int range(int low, int high);
    // A float from `low` to `high`, both included.
    static float range(float low, float high);
    // A float in [0, 1].
    static float value();

  private:
    static std::mt19937_64& engine();
};

}  // namespace tl
