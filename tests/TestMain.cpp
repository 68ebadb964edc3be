// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"
#include "ModalDialogs.h"

#include <gtest/gtest.h>

// Runs the tests inside a live application object, on Qt's offscreen
// platform unless another one is asked for. A message box that a test does
// not expect fails that test.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    application.SetTitle(QStringLiteral("Поиск кратчайшего пути"));
    const TUnexpectedMessageBoxGuard guard;
    return RUN_ALL_TESTS();
}
