// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemLibrariesOnly.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Checks LoadLibrariesFromSystem32Only by passing it replacements for the Windows call and for the
// error report. When the call refuses, the function must report and exit with code 1; when it
// accepts the System32 flag alone, it must return without reporting.
BOOL WINAPI Refuse(DWORD)
{
    return FALSE;
}

BOOL WINAPI Accept(DWORD Flags)
{
    return Flags == LOAD_LIBRARY_SEARCH_SYSTEM32;
}

void ReportToStandardError(const wchar_t*)
{
    std::fputs("reported", stderr);
}

void FailWhenReported(const wchar_t*)
{
    ADD_FAILURE() << "reported while Windows took System32 alone";
}

TEST(SystemLibrariesOnly, StopsTheProgramSayingWhyWhenWindowsRefuses)
{
    // The statement runs in a child process, whose standard error is matched against the text.
    EXPECT_EXIT(LoadLibrariesFromSystem32Only(Refuse, ReportToStandardError), testing::ExitedWithCode(1),
                "reported");
}

TEST(SystemLibrariesOnly, GoesOnWhenWindowsTakesSystem32Alone)
{
    LoadLibrariesFromSystem32Only(Accept, FailWhenReported);
}

} // namespace
