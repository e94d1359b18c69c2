/*
 * Holds the random generator to exact draws for a fixed seed, then to range limits and an even
 * spread over many draws, with empty and reversed ranges as edge cases.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "platform/core/Random.h"

using namespace morva;

// The mapping from the generator to ranges is ours, so a seed gives these
// draws with every standard library: layouts chosen by seed stay put.
TEST(Random, ASeedGivesTheSameDrawsEverywhere) {
    // Each draw advances the same generator, so these values hold only in this order; an added or
    // dropped draw shifts those after it.
    Random r(1);
    EXPECT_EQ(r.range(0, 6), 2);
    EXPECT_EQ(r.range(0, 6), 0);
    EXPECT_EQ(r.range(1, 4), 1);
    EXPECT_EQ(r.range(-50, 50), -4);
    EXPECT_EQ(r.range(INT_MIN, INT_MAX), -959390549);
    EXPECT_FLOAT_EQ(r.range(0.0f, 1.0f), 0.911357999f);
    EXPECT_FLOAT_EQ(r.range(-2.0f, 2.0f), -0.11699152f);
}

TEST(Random, RangesHoldTheirEndsAndAreEven) {
    struct Case {
        int lo, hi;
    } cases[] = {{0, 1}, {1, 4}, {1, 6}, {-3, 3}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 2, INT_MAX}};
    Random r(42);
    for (const Case& c : cases) {
        std::map<int, int> seen;
        const int n = 6000;
        for (int i = 0; i < n; ++i) {
            const int x = r.range(c.lo, c.hi);
            ASSERT_GE(x, c.lo);
            ASSERT_LT(x, c.hi);
            ++seen[x];
        }
        // The upper end is left out: {1, 4} yields 1, 2 and 3, so kinds is 3 and each count must
        // lie within 400 of 2000.
        const int kinds = c.hi - c.lo;
        ASSERT_EQ(static_cast<int>(seen.size()), kinds) << c.lo << ".." << c.hi;
        for (auto [v, count] : seen) EXPECT_NEAR(count, n / kinds, n / kinds / 5) << v;
    }
    EXPECT_EQ(r.range(5, 5), 5) << "an empty range gives its start";
    EXPECT_EQ(r.range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        const float f = r.range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_EQ(r.range(1.0f, 1.0f), 1.0f);
}
