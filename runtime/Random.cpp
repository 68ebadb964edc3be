// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Random.h"

TRandomGenerator& RandomGenerator()
{
    static TRandomGenerator generator;
    return generator;
}

std::int32_t Random(std::int32_t Range)
{
    return RandomGenerator().Random(Range);
}
