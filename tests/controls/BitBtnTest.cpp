// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BitBtn.h"
#include "EveryStyle.h"
#include "Form.h"
#include "LogicalShot.h"
#include "TemporaryFolder.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

// Tests a button's clicks, its glyphs and how it draws itself, on a fresh form with two buttons
// for each test. Handlers append to the shared event list, or to a local one, and the order found
// there shows what ran and when. Tests that use the mouse, keys or rendering first place the
// button, show the form and wait until it is exposed; clicks from code need none of that.
class BitBtnTest : public testing::Test {
protected:
    TForm form;
    TBitBtn& first = *Create<TBitBtn>(form);
    TBitBtn& second = *Create<TBitBtn>(form);
    QStringList events;
};

TEST_F(BitBtnTest, ClickFromCodeAndFromTheMouseRunTheSameHandler)
{
    std::vector<TObject*> senders;
    first.OnClick = [&](TObject* Sender) { senders.push_back(Sender); };
    // Runs while the form is still hidden, so a click from code must not depend on the button
    // being visible.
    first.Click();
    first.setGeometry(0, 0, 100, 25);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(&first, Qt::LeftButton);
    EXPECT_EQ(senders, (std::vector<TObject*>{&first, &first}));
}

TEST_F(BitBtnTest, AClickFromAHandlerRunsToItsEndBeforeTheCallerGoesOn)
{
    second.OnClick = [&](TObject*) { events << "second"; };
    first.OnClick = [&](TObject*) {
        events << "first begins";
        second.Click();
        events << "first ends";
    };
    first.Click();
    EXPECT_EQ(events, (QStringList{"first begins", "second", "first ends"}));
}

TEST_F(BitBtnTest, AButtonWithoutHandlerDoesNothing)
{
    EXPECT_NO_THROW(first.Click());
}

TEST_F(BitBtnTest, EnterAndEscapeElsewhereDoNotPressIt)
{
    first.OnClick = [&](TObject*) { events << "clicked"; };
    first.setGeometry(0, 0, 100, 25);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // In a Qt dialog, Enter presses a default or auto-default button, so both properties must be
    // off as well.
    EXPECT_FALSE(first.isDefault());
    EXPECT_FALSE(first.autoDefault());
    QTest::keyClick(&form, Qt::Key_Return);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(BitBtnTest, TwoGlyphPictureGivesEnabledAndDisabledImages)
{
    const TTemporaryFolder folder;
    const QString path = folder.FilePath(QStringLiteral("glyph.png"));
    // Two glyphs of 16 by 16 side by side: columns 0 to 15 stay red for the enabled state, columns
    // 16 to 31 become grey for the disabled one.
    QImage picture(32, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    for (int x = 16; x < 32; ++x)
        for (int y = 0; y < 16; ++y)
            picture.setPixelColor(x, y, Qt::gray);
    ASSERT_TRUE(picture.save(path));

    first.SetGlyph(path, 2);
    // The width is divided by the number of glyphs: 32 / 2 = 16.
    EXPECT_EQ(first.iconSize(), QSize(16, 16));
    const QImage enabled = first.icon().pixmap(16, 16, QIcon::Normal).toImage();
    const QImage disabled = first.icon().pixmap(16, 16, QIcon::Disabled).toImage();
    EXPECT_EQ(enabled.pixelColor(8, 8), QColor(Qt::red));
    // Qt can derive a disabled image from the normal one. The exact grey shows that the second
    // half of the picture was used instead.
    EXPECT_EQ(disabled.pixelColor(8, 8), QColor(Qt::gray));

    second.SetGlyph(path);
    // Without a count the whole picture is one glyph, so its width stays 32.
    EXPECT_EQ(second.iconSize(), QSize(32, 16));
}

// Columns of Shot, within the rows of its middle third, that hold a pixel
// Matching accepts.
template <class TMatch>
std::pair<int, int> ColumnsHolding(const QImage& Shot, TMatch Matching)
{
    // Both start outside the image, so a shot without a match gives {width, -1}. Otherwise both
    // ends are inclusive: 16 matching columns from 25 on give {25, 40}.
    int first = Shot.width();
    int last = -1;
    // The middle third leaves out the button's top and bottom borders. At a height of 25 it covers
    // rows 8 to 15.
    for (int y = Shot.height() / 3; y < Shot.height() * 2 / 3; ++y)
        for (int x = 0; x < Shot.width(); ++x)
            if (Matching(Shot.pixelColor(x, y))) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

using BitBtnLook = BitBtnTest;

TEST_F(BitBtnLook, PictureAndCaptionSitCentredTogetherUnderEveryStyle)
{
    const TTemporaryFolder folder;
    const QString path = folder.FilePath(QStringLiteral("glyph.png"));
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path));
    first.SetGlyph(path);
    first.SetCaption(QStringLiteral("Добавить"));
    first.setGeometry(0, 0, 129, 25);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    UnderEveryStyle([&] {
        const QImage shot = LogicalShot(first);
        const auto [glyphLeft, glyphRight] = ColumnsHolding(shot, [](const QColor& c) { return c == Qt::red; });
        // Sixteen columns, both ends included, differ by 15. With no red at all the difference is
        // negative and fails here too.
        ASSERT_EQ(glyphRight - glyphLeft, 15) << "the whole picture is drawn";
        // The caption's ink, right of the picture and clear of the button's
        // dark right edge.
        constexpr int edge = 4;
        // The caption's image starts right after the picture, so inkLeft is directly the number of
        // blank columns between the two.
        const int captionLeft = glyphRight + 1;
        const QImage caption = shot.copy(captionLeft, 0, shot.width() - edge - captionLeft, shot.height());
        const auto [inkLeft, inkRight] = ColumnsHolding(caption, [](const QColor& c) { return c.lightness() < 80; });
        ASSERT_GE(inkRight, 0) << "the caption is drawn";
        EXPECT_NEAR(inkLeft, TBitBtn::GlyphSpacing, 2) << "between the picture and the caption";
        const int leftSpace = glyphLeft;
        // Adding captionLeft turns inkRight back into a column of the whole shot. With captionLeft
        // 41, inkRight 60 and a width of 129, 129 - 1 - 101 = 27 columns remain; a left space of
        // 25 is within the tolerance of 3.
        const int rightSpace = shot.width() - 1 - (captionLeft + inkRight);
        EXPECT_NEAR(leftSpace, rightSpace, 3) << "picture and caption together are centred";
    });
}

} // namespace
