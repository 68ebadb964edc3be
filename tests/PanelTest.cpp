// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Edit.h"
#include "Form.h"
#include "Panel.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks where a TPanel places its children and how it paints its edges, by reading single pixels.
// The fixture puts a panel of 200 by 100 pixels with one edit on a form. Shot shows the form and
// grabs the panel as it is at that moment, so a test sets its bevels before calling it.
class PanelTest : public testing::Test {
protected:
    TForm form;
    TPanel& panel = *Create<TPanel>(form);
    TEdit& child = *Create<TEdit>(panel);

    void SetUp() override
    {
        panel.SetBounds(0, 0, 200, 100);
        child.SetBounds(0, 8, 50, 20);
        form.resize(300, 200);
    }

    QImage Shot()
    {
        form.show();
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        return panel.grab().toImage();
    }
};

TEST_F(PanelTest, ChildrenArePlacedInsideASingleBorder)
{
    EXPECT_EQ(child.mapTo(&panel, QPoint(0, 0)), QPoint(0, 8));
    panel.SetBorderStyle(TBorderStyle::Single);
    // The border takes 2 pixels on each side: (0, 8) moves to (2, 10), and 200 by 100 shrinks to
    // 196 by 96.
    EXPECT_EQ(child.mapTo(&panel, QPoint(0, 0)), QPoint(2, 10));
    EXPECT_EQ(panel.ClientArea()->size(), QSize(196, 96));
}

TEST_F(PanelTest, RaisedPanelInTheButtonFaceColour)
{
    const QImage shot = Shot();
    const QPalette& colors = panel.palette();
    // This point lies clear of the edit, which covers x 0..49 and y 8..27.
    EXPECT_EQ(shot.pixel(100, 50), colors.color(QPalette::Button).rgb());
    EXPECT_EQ(shot.pixel(100, 0), colors.color(QPalette::Light).rgb());
    EXPECT_EQ(shot.pixel(100, 99), colors.color(QPalette::Dark).rgb());
}

TEST_F(PanelTest, LoweredInnerBevelInsideTheRaisedOne)
{
    panel.SetBevelInner(TBevelCut::Lowered);
    const QImage shot = Shot();
    const QPalette& colors = panel.palette();
    EXPECT_EQ(shot.pixel(100, 0), colors.color(QPalette::Light).rgb());
    // The inner bevel lies one pixel further in, at rows 1 and 98, with light and dark swapped.
    EXPECT_EQ(shot.pixel(100, 1), colors.color(QPalette::Dark).rgb());
    EXPECT_EQ(shot.pixel(100, 98), colors.color(QPalette::Light).rgb());
}

} // namespace
