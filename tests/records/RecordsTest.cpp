// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
TEST(Placeholder, Builds) { SUCCEED(); }
