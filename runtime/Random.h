// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// A linear congruential generator with one 32-bit state. The same state
// always yields the same sequence of draws.
class TRandomGenerator {
public:
    explicit TRandomGenerator(std::uint32_t Seed = 0) : seed_(Seed) {}

    // A number from 0 to Range - 1 (Range > 0). Inline: a command may draw
    // half a million times.
    std::int32_t Random(std::int32_t Range)
    {
        seed_ = seed_ * 134775813u + 1u;
        const std::uint64_t product = std::uint64_t{seed_} * static_cast<std::uint32_t>(Range);
        return static_cast<std::int32_t>(product >> 32);
    }

    std::uint32_t Seed() const { return seed_; }

private:
    std::uint32_t seed_;
};

// The program's one generator. It starts at state 0 and is never reseeded,
// so every run draws the same sequence.
TRandomGenerator& RandomGenerator();
