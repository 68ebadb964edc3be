// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form.h"
#include "Memo.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// Checks that a TMemo's Lines() and its text document stay in step, whether the program or the
// user writes. Lines are added through Lines() and read back there, or looked up in the document
// when the number of edits, the undo state or the wrapping matters. Each test starts with an empty
// memo on a form of its own, which is shown only where typing or layout needs it.
class MemoTest : public testing::Test {
protected:
    TForm form;
    TMemo& memo = *Create<TMemo>(form);
};

TEST_F(MemoTest, LinesAreWhatWasAdded)
{
    EXPECT_EQ(memo.Lines().Count(), 0);
    memo.Lines().Add(QStringLiteral("Город 0 => Город 1 = 26"));
    memo.Lines().Add(QString());
    memo.Lines().Add(QStringLiteral("last"));
    ASSERT_EQ(memo.Lines().Count(), 3);
    EXPECT_EQ(memo.Lines().Strings(0), u"Город 0 => Город 1 = 26");
    // An empty string still makes a line, so it counts among the three.
    EXPECT_EQ(memo.Lines().Strings(1), QString());
    EXPECT_EQ(memo.Lines().Strings(2), u"last");

    memo.Lines().Delete(1);
    // Every added line ends with a line break. The empty block after the last break is not counted
    // as a line.
    EXPECT_EQ(memo.toPlainText(), u"Город 0 => Город 1 = 26\nlast\n");

    memo.Lines().Clear();
    EXPECT_EQ(memo.Lines().Count(), 0);
    EXPECT_EQ(memo.toPlainText(), QString());
}

TEST_F(MemoTest, LinesAddedDuringAnUpdateArriveInOneEdit)
{
    memo.Lines().Add(QStringLiteral("before"));
    // Watches only from here on, so the edit that added "before" is not counted.
    QSignalSpy edits(memo.document(), &QTextDocument::contentsChange);
    {
        // The update lasts as long as this object: the closing brace ends it and lets the held
        // lines into the document.
        const TStringsUpdate update(memo.Lines());
        for (int i = 0; i < 500; ++i)
            memo.Lines().Add(QString::number(i));
        EXPECT_EQ(edits.count(), 0);
    }
    EXPECT_EQ(edits.count(), 1);
    // One line from before and 500 from the loop, so index 500 holds "499".
    ASSERT_EQ(memo.Lines().Count(), 501);
    EXPECT_EQ(memo.Lines().Strings(500), u"499");

    // Reading in the middle of an update sees what was added so far.
    const TStringsUpdate update(memo.Lines());
    memo.Lines().Add(QStringLiteral("more"));
    EXPECT_EQ(memo.Lines().Strings(501), u"more");
}

TEST_F(MemoTest, WhatTheProgramWritesCannotBeUndone)
{
    memo.Lines().Add(QStringLiteral("report"));
    EXPECT_FALSE(memo.document()->isUndoAvailable());
}

TEST_F(MemoTest, UserCanTypeAndLinesSeeIt)
{
    memo.setGeometry(0, 0, 300, 100);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    memo.Lines().Add(QStringLiteral("report"));
    memo.setFocus();
    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, QStringLiteral("typed"));
    ASSERT_EQ(memo.Lines().Count(), 2);
    EXPECT_EQ(memo.Lines().Strings(1), u"typed");
    EXPECT_FALSE(memo.isReadOnly());

    // A line added after typed text starts on a line of its own.
    memo.Lines().Add(QStringLiteral("next"));
    EXPECT_EQ(memo.Lines().Strings(2), u"next");
    memo.Lines().Delete(2);
    EXPECT_EQ(memo.Lines().Count(), 2);
}

TEST_F(MemoTest, LongLinesWrapWithoutScrollBars)
{
    memo.setGeometry(0, 0, 200, 100);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // 200 letters without a space cannot fit the width unless the word itself is broken, and 50
    // such lines overflow the height too.
    for (int i = 0; i < 50; ++i)
        memo.Lines().Add(QString(200, u'x') + QStringLiteral(" end"));
    QCoreApplication::processEvents();
    EXPECT_EQ(memo.Lines().Count(), 50);
    EXPECT_FALSE(memo.verticalScrollBar()->isVisible());
    EXPECT_FALSE(memo.horizontalScrollBar()->isVisible());
    // One entry of Lines() takes several lines on the screen, yet the count above stays 50.
    EXPECT_GT(memo.document()->firstBlock().layout()->lineCount(), 1);
}

} // namespace
