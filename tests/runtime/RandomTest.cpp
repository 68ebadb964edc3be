// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Random.h"

#include <gtest/gtest.h>

// Pins the first draws and seeds of a default generator, then checks that draws stay from 0 to
// below the range.
TEST(RandomGenerator, FirstDrawsFromAFreshState)
{
    TRandomGenerator generator;
    EXPECT_EQ(generator.Random(100), 0);
    EXPECT_EQ(generator.Seed(), 1u);
    // 134775814 * 200 / 2^32 is about 6.28, rounded down to 6.
    EXPECT_EQ(generator.Random(200), 6);
    EXPECT_EQ(generator.Seed(), 134775814u);
}

TEST(RandomGenerator, DrawsStayBelowTheRange)
{
    TRandomGenerator generator(12345);
    for (int i = 0; i < 10000; ++i) {
        const std::int32_t draw = generator.Random(7);
        ASSERT_GE(draw, 0);
        ASSERT_LT(draw, 7);
    }
    // Pairs a seed near the 32-bit top with the largest int32 range.
    TRandomGenerator large(0xFFFFFFF0u);
    EXPECT_LT(large.Random(2147483647), 2147483647);
}
