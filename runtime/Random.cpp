// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Random.h"

std::int32_t TRandomGenerator::Random(std::int32_t Range)
{
    seed_ = seed_ * 134775813u + 1u;
    const std::uint64_t product = std::uint64_t{seed_} * static_cast<std::uint32_t>(Range);
    return static_cast<std::int32_t>(product >> 32);
}

TRandomGenerator& RandomGenerator()
{
    static TRandomGenerator generator;
    return generator;
}

std::int32_t Random(std::int32_t Range)
{
    return RandomGenerator().Random(Range);
}
