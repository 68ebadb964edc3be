// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Edit.h"
#include "Form.h"
#include "LogicalShot.h"
#include "Panel.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks where a TPanel puts its child and which colours its edges are drawn in. SetUp gives the
// panel and an edit inside it fixed bounds, so positions and pixels can be written as plain
// numbers. The look tests set bevels, border or palette first and then call Shot, which shows the
// form and returns a picture of the panel.
class PanelTest : public testing::Test {
protected:
    TForm form;
    TPanel& panel = *Create<TPanel>(form);
    TEdit& child = *Create<TEdit>(panel);

    void SetUp() override
    {
        // The last column is 199 and the last row 99. The child covers columns 0 to 49 and rows 8
        // to 27, so samples along column 100 or row 50 miss it.
        panel.SetBounds(0, 0, 200, 100);
        child.SetBounds(0, 8, 50, 20);
        form.resize(300, 200);
    }

    QImage Shot()
    {
        form.show();
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a method returning
        // an image cannot do.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        return LogicalShot(panel);
    }
};

TEST_F(PanelTest, ChildrenArePlacedInsideASingleBorder)
{
    EXPECT_EQ(child.mapTo(&panel, QPoint(0, 0)), QPoint(0, 8));
    panel.SetBorderStyle(TBorderStyle::Single);
    // The child's bounds are unchanged, but they count from inside the border, two pixels in: (0,
    // 8) lands at (2, 10).
    EXPECT_EQ(child.mapTo(&panel, QPoint(0, 0)), QPoint(2, 10));
    // Two pixels go on each side: 200 - 4 and 100 - 4. The bevel takes nothing from this area.
    EXPECT_EQ(panel.ClientArea()->size(), QSize(196, 96));
}

using PanelLook = PanelTest;

TEST_F(PanelLook, RaisedPanelInTheButtonFaceColour)
{
    const QImage shot = Shot();
    const QPalette& colors = panel.palette();
    EXPECT_EQ(shot.pixel(100, 50), colors.color(QPalette::Button).rgb());
    EXPECT_EQ(shot.pixel(100, 0), colors.color(QPalette::Light).rgb());
    EXPECT_EQ(shot.pixel(100, 99), colors.color(QPalette::Dark).rgb());
}

TEST_F(PanelLook, LoweredInnerBevelInsideTheRaisedOne)
{
    panel.SetBevelInner(TBevelCut::Lowered);
    const QImage shot = Shot();
    const QPalette& colors = panel.palette();
    EXPECT_EQ(shot.pixel(100, 0), colors.color(QPalette::Light).rgb());
    // The inner bevel is one pixel further in with light and dark swapped: dark in row 1, light in
    // row 98.
    EXPECT_EQ(shot.pixel(100, 1), colors.color(QPalette::Dark).rgb());
    EXPECT_EQ(shot.pixel(100, 98), colors.color(QPalette::Light).rgb());
}

TEST_F(PanelLook, ASingleBorderIsASunkenEdgeTwoPixelsWide)
{
    QPalette colors = panel.palette();
    // Sets the colours itself, since a style's palette may give two of these roles the same colour
    // and hide a swapped ring.
    colors.setColor(QPalette::Button, QColor(200, 200, 200));
    colors.setColor(QPalette::Light, QColor(255, 255, 255));
    colors.setColor(QPalette::Midlight, QColor(230, 230, 230));
    colors.setColor(QPalette::Dark, QColor(128, 128, 128));
    colors.setColor(QPalette::Shadow, QColor(0, 0, 0));
    panel.setPalette(colors);
    panel.SetBorderStyle(TBorderStyle::Single);
    const QImage shot = Shot();
    // From each edge inwards: the border's two rings, then the raised bevel.
    const QRgb fromTopLeft[] = {QColor(128, 128, 128).rgb(), QColor(0, 0, 0).rgb(), QColor(255, 255, 255).rgb(),
                                QColor(200, 200, 200).rgb()};
    const QRgb fromBottomRight[] = {QColor(255, 255, 255).rgb(), QColor(230, 230, 230).rgb(),
                                    QColor(128, 128, 128).rgb(), QColor(200, 200, 200).rgb()};
    for (int depth = 0; depth < 4; ++depth) {
        SCOPED_TRACE("pixel " + std::to_string(depth) + " from the edge");
        // At depth 2, for example, row 2 is the bevel's light edge and row 97 its dark one; depth
        // 3 is the face on all sides.
        EXPECT_EQ(shot.pixel(100, depth), fromTopLeft[depth]);
        EXPECT_EQ(shot.pixel(depth, 50), fromTopLeft[depth]);
        EXPECT_EQ(shot.pixel(100, 99 - depth), fromBottomRight[depth]);
        EXPECT_EQ(shot.pixel(199 - depth, 50), fromBottomRight[depth]);
    }
}

} // namespace
