// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// A run in which a test opens a message box it does not expect. That test
// must fail at once, naming the box's text, and the run must go on;
// UnexpectedMessageBox.cmake runs it and checks both.

#include "MessageBox.h"
#include "ModalDialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(UnexpectedMessageBox, OpensABoxNobodyAnswers)
{
    ShowMessage(QString::fromUtf8(SHORTEST_PATH_UNEXPECTED_TEXT));
}

TEST(UnexpectedMessageBox, TheNextTestRunsAndItsExpectedBoxIsAnswered)
{
    TMessageBoxAnswerer answerer;
    ShowMessage(QStringLiteral("expected"));
    EXPECT_EQ(answerer.Texts(), QStringList{"expected"});
}

} // namespace
