/*
 * Pins down the edge behaviour of rounding to integers, of the seeded random source, and of
 * rotation and matrix round trips. Rounding runs from a table of inputs and from values outside
 * the integer range. The random source is static state, so both tests that draw from it seed it
 * first and do not depend on which test ran before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/base/math.h"
#include "platform/base/random.h"
#include "platform/base/rounding.h"

namespace tl {
namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    // The last entry is the largest double below one half: adding 0.5 to it gives exactly 1.0 in
    // double arithmetic, so rounding by floor(x + 0.5) would answer 1 instead of 0. 2147483646.5
    // is a tie just below INT32_MAX and goes down to the even 2147483646.
    const struct {
        double in;
        int out;
    } cases[] = {{0.5, 0},
                 {1.5, 2},
                 {2.5, 2},
                 {-0.5, 0},
                 {-1.5, -2},
                 {2.4999, 2},
                 {2.5001, 3},
                 {0.6f * 100, 60},
                 {2.5f, 2},
                 {1e7 + 0.5, 10000000},
                 {5000001.0, 5000001},
                 {5000001.5, 5000002},
                 {5000002.5, 5000002},
                 {4194304.0, 4194304},
                 {2147483646.5, 2147483646},
                 {0.49999999999999994, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(roundToInt(c.in), c.out) << c.in;
}

TEST(Rounding, OutOfRangeSaturatesAndNanGivesZero) {
    // Converting an out-of-range double or a NaN straight to an integer is undefined in C++, so
    // these answers have to come from explicit checks.
    EXPECT_EQ(roundToInt(1e12), INT32_MAX);
    EXPECT_EQ(roundToInt(-1e12), INT32_MIN);
    EXPECT_EQ(roundToInt(std::nan("")), 0);
    EXPECT_EQ(roundToInt64(1e30), INT64_MAX);
    EXPECT_EQ(roundToInt64(-1e30), INT64_MIN);
    EXPECT_EQ(roundToInt64(std::nan("")), 0);
}

TEST(Random, WholeNumbersLeaveOutTheUpperEndAndEmptyRangesGiveTheLowerEnd) {
    Random::seed(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        // With three possible values, 2000 draws that never give 3 would mean the lower end is
        // left out.
        sawLow |= v == 3;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(Random::range(5, 5), 5);
    // A reversed range counts as empty and gives its first argument, not the smaller one.
    EXPECT_EQ(Random::range(9, 2), 9);
    EXPECT_EQ(Random::range(2.0f, 1.0f), 2.0f);
}

TEST(Random, SameSeedSameSequence) {
    Random::seed(42);
    // The whole number and the fraction draw on the same seeded state, so the replay below must
    // ask for them in the same order.
    const int a = Random::range(0, 1000000);
    const float b = Random::range(0.0f, 1.0f);
    Random::seed(42);
    EXPECT_EQ(Random::range(0, 1000000), a);
    EXPECT_EQ(Random::range(0.0f, 1.0f), b);
}

TEST(Math, EulerRoundTripAndMatrixInverse) {
    // Euler triples are not unique: with larger angles the same rotation can come back as another
    // triple, so these stay below 90 degrees.
    const Vec3 angles{30, 45, 60};
    const Vec3 back = Quat::euler(angles).eulerAngles();
    EXPECT_NEAR(back.x, 30, 1e-3);
    EXPECT_NEAR(back.y, 45, 1e-3);
    EXPECT_NEAR(back.z, 60, 1e-3);
    const Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(angles), {2, 2, 2});
    const Vec3 p = m.inverse().transformPoint(m.transformPoint({0.5f, -1, 4}));
    EXPECT_NEAR(p.x, 0.5f, 1e-4);
    EXPECT_NEAR(p.y, -1, 1e-4);
    EXPECT_NEAR(p.z, 4, 1e-4);
}

}  // namespace
}  // namespace tl
