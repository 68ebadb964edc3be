// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Edit.h"
#include "Form.h"
#include "LogicalShot.h"
#include "TimeLimits.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Tests how a form scrolls, colours, focuses, frames and places itself, using two edits at
// opposite corners of its client area. SetUp lays out the controls but leaves the form hidden, so
// a test can set colour, size or position before it calls Show. Whatever depends on the window
// system is checked only after waiting for it.
class FormTest : public testing::Test {
protected:
    TForm form;
    TEdit& first = *Create<TEdit>(form);
    TEdit& far = *Create<TEdit>(form);

    void SetUp() override
    {
        first.SetBounds(10, 10, 100, 23);
        far.SetBounds(400, 300, 100, 23);
        // Just large enough for the far edit: 400 + 100 = 500 across and 300 + 23 = 323 down.
        form.SetClientSize(500, 323);
    }

    void Show()
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
};

TEST_F(FormTest, ScrollBarsAppearOnlyWhenTheControlsDoNotFit)
{
    Show();
    EXPECT_FALSE(form.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(form.verticalScrollBar()->isVisible());

    // The scroll bars follow a resize a pass or two of the event loop later.
    form.resize(300, 200);
    // 300 by 200 is less than 500 by 323 in both directions, so both bars are needed.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return form.horizontalScrollBar()->isVisible() && form.verticalScrollBar()->isVisible(); },
        HangLimit));

    form.resize(800, 600);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !form.horizontalScrollBar()->isVisible() && !form.verticalScrollBar()->isVisible(); },
        HangLimit));
    // The controls must be back at their places, with no scroll offset left.
    EXPECT_EQ(far.geometry(), QRect(400, 300, 100, 23));
}

using FormLook = FormTest;

TEST_F(FormLook, ItsColourShowsAroundTheControls)
{
    form.SetColor(QColor(192, 220, 192));
    form.resize(700, 500);
    Show();
    const QImage shot = LogicalShot(form);
    // This point lies between the two edits; the next lies beyond the far one, outside the area
    // the controls need.
    EXPECT_EQ(shot.pixelColor(300, 100), QColor(192, 220, 192));
    EXPECT_EQ(shot.pixelColor(650, 450), QColor(192, 220, 192));
    // The edit must not inherit the form's colour.
    EXPECT_NE(first.palette().color(QPalette::Window), QColor(192, 220, 192));
}

TEST_F(FormTest, TheFirstControlInTabOrderGetsTheFocus)
{
    Show();
    // Qt reports a focus widget only while one of the program's windows is active.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), &first);
    QTest::keyClick(&first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &far);
}

TEST_F(FormTest, OnlyTheCloseBoxIsOffered)
{
    // The icons not named here keep their defaults, which must include the system menu.
    form.SetBorderIcons({.Minimize = false, .Maximize = false});
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(FormTest, CentredOnTheScreenWhenShown)
{
    form.SetPosition(TPosition::ScreenCenter);
    Show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The distance is |dx| + |dy|, so being off by 2 both ways still passes. This leaves room for
    // rounding when a size is halved.
    EXPECT_LE((form.frameGeometry().center() - screen.center()).manhattanLength(), 4);
}

} // namespace
