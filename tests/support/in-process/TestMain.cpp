// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"
#include "ModalDialogs.h"
#include "Program.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// Tests ask for more memory than can be had: the sanitizer's allocator then
// fails the request as the system's does, instead of ending the program.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}
#endif

// Runs the tests inside a live application object, set up as the program
// sets up its own, on Qt's offscreen platform unless another one is asked
// for. A message box that a test does not expect fails that test.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    SetUpApplication(application);
    const TUnexpectedMessageBoxGuard guard;
    return RUN_ALL_TESTS();
}
