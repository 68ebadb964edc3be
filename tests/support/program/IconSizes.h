// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

// The sides, in pixels, of the square images the program's icon is drawn
// in, from the smallest, as the build lists them (cmake/Icons.cmake).
inline const std::vector<int> IconSides = {SHORTEST_PATH_ICON_SIDES};
