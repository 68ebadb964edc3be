// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RoadTables.h"

#include <vector>

// The roads the random fill gives from the generator's starting state,
// worked out from its draws, between cities counted from 0 down the list;
// the table holds each both ways.

// Four cities: the first fill, seven draws, the one the window opens with.
inline const std::vector<TRoad> FirstFillOfFour = {{0, 1, 26}};
// Four cities: the fill after that one, nine draws.
inline const std::vector<TRoad> SecondFillOfFour = {{1, 2, 114}, {1, 3, 188}, {2, 3, 78}};
// Six cities: the first fill.
inline const std::vector<TRoad> FirstFillOfSix = {{0, 1, 26}, {2, 3, 114}, {2, 4, 188}, {2, 5, 78}};
