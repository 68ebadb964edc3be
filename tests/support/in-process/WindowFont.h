// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFontDatabase>

#include <gtest/gtest.h>

// Liberation Serif, which stands in for the window's Times New Roman where
// that is missing, with the same metrics.
inline bool WindowFontInstalled()
{
    return QFontDatabase::families().contains(QStringLiteral("Liberation Serif"));
}

// A test of how the window's font looks skips where it is not installed, as
// in a package build that has only Qt and GoogleTest; our presets make the
// configure require the font instead (tests/TestGroups.cmake).
#define SKIP_WITHOUT_THE_WINDOWS_FONT()                                                                  \
    if (!WindowFontInstalled())                                                                          \
    GTEST_SKIP() << SHORTEST_PATH_FONT_SKIPPED << ": Liberation Serif is not installed (fonts-liberation)"
