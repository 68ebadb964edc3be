// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Random.h"

TRandomGenerator& RandomGenerator()
{
    static TRandomGenerator generator;
    return generator;
}
