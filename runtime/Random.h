// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// A linear congruential generator with one 32-bit state. The same state
// always yields the same sequence of draws.
class TRandomGenerator {
public:
    explicit TRandomGenerator(std::uint32_t Seed = 0) : seed_(Seed) {}

    // A number from 0 to Range - 1 (Range > 0).
    std::int32_t Random(std::int32_t Range);

    std::uint32_t Seed() const { return seed_; }

private:
    std::uint32_t seed_;
};

// The program's one generator. It starts at state 0 and is never reseeded,
// so every run draws the same sequence.
TRandomGenerator& RandomGenerator();

// Draws from the program's generator.
std::int32_t Random(std::int32_t Range);
