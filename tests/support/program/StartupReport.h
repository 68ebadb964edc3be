// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// The report the window opens with, a line each: the start-up fill of four
// cities (FirstFillOfFour) joins only "Город 0" and "Город 1", by 26, and
// the routes are those from "Город 0".
inline const std::vector<std::string> StartupReport = {
    "Город 0 => Город 1 = 26",
    "Город 0 => Город 2 - не найден путь",
    "Город 0 => Город 3 - не найден путь",
};
