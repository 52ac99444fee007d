// Events waiting for a later frame: due ones come out in order, and taking them costs a bounded
// amount of work per event, however many wait.

#include "platform/input/frame_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace tl {
namespace {

// Counts every copy and move made of it, the work a queue does on its events.
struct Counted {
    static inline long long handled = 0;
    int id = 0;
    explicit Counted(int i) : id(i) {}
    Counted(const Counted& other) : id(other.id) { ++handled; }
    Counted(Counted&& other) noexcept : id(other.id) { ++handled; }
    Counted& operator=(const Counted& other) {
        id = other.id;
        ++handled;
        return *this;
    }
    Counted& operator=(Counted&& other) noexcept {
        id = other.id;
        ++handled;
        return *this;
    }
};

TEST(FrameQueue, TakingTwoHundredThousandDueEventsIsLinearAndKeepsTheirOrder) {
    constexpr int kDue = 200'000;
    FrameQueue<Counted> queue;
    Counted::handled = 0;
    for (int i = 0; i < kDue; ++i)
        queue.push(1, Counted(i));
    queue.push(2, Counted(kDue));
    std::vector<int> taken;
    queue.takeDue(1, [&](Counted event) { taken.push_back(event.id); });
    ASSERT_EQ(taken.size(), static_cast<std::size_t>(kDue));
    EXPECT_EQ(taken.front(), 0);
    EXPECT_EQ(taken.back(), kDue - 1);
    EXPECT_TRUE(std::is_sorted(taken.begin(), taken.end()));
    // Into the queue, out to the taker: a few moves per event, not one per event behind it.
    EXPECT_LE(Counted::handled, 4LL * (kDue + 1));
    EXPECT_FALSE(queue.empty());
    queue.takeDue(2, [&](Counted event) { taken.push_back(event.id); });
    EXPECT_EQ(taken.back(), kDue);
    EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace tl
