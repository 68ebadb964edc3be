// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemLibrariesOnly.h"

#include <gtest/gtest.h>

namespace {

// Hands LoadLibrariesFromSystem32Only a fake Windows call: a refusal must end the process with
// code 1, an acceptance must let it return.
BOOL WINAPI Refuse(DWORD)
{
    return FALSE;
}

BOOL WINAPI Accept(DWORD Flags)
{
    // Any further search flag beside System32 would count as a refusal.
    return Flags == LOAD_LIBRARY_SEARCH_SYSTEM32;
}

TEST(SystemLibrariesOnly, EndsTheProgramWhenWindowsRefuses)
{
    EXPECT_EXIT(LoadLibrariesFromSystem32Only(Refuse), testing::ExitedWithCode(1), "");
}

TEST(SystemLibrariesOnly, GoesOnWhenWindowsTakesSystem32Alone)
{
    LoadLibrariesFromSystem32Only(Accept);
}

} // namespace
