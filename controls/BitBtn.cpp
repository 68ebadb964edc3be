// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BitBtn.h"

#include "Application.h"

#include <QIcon>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

// Places a push button's picture and caption itself and leaves the face to the style. A user's
// press arrives as Qt's clicked signal and passes through TApplication::Dispatch to Click, which
// runs OnClick. SetGlyph stores the picture as the button's icon, and paintEvent reads it back
// through the style option at each drawing.
TBitBtn::TBitBtn(TContainer& Parent) : TControl(Parent)
{
    setAutoDefault(false);
    setDefault(false);
    // A press by the user ends in the message loop's handler of failures;
    // a press from code lets a failure reach the caller.
    connect(this, &QPushButton::clicked, this, [this] { TApplication::Dispatch([this] { Click(); }); });
}

// Emits no clicked signal and does not check the enabled state, so a call from code runs the
// handler even on a disabled button.
void TBitBtn::Click()
{
    if (OnClick)
        OnClick(this);
}

void TBitBtn::SetGlyph(const QString& ImagePath, int NumGlyphs)
{
    const QPixmap picture(ImagePath);
    // A count below 1 is taken as 1, so nothing divides by zero. A 32 by 16 picture with NumGlyphs
    // 2 gives two 16 by 16 images.
    const int width = picture.width() / std::max(NumGlyphs, 1);
    const QSize size(width, picture.height());
    QIcon icon;
    icon.addPixmap(picture.copy(0, 0, width, size.height()), QIcon::Normal);
    // Without a second image, Qt derives the disabled look from the normal one.
    if (NumGlyphs >= 2)
        icon.addPixmap(picture.copy(width, 0, width, size.height()), QIcon::Disabled);
    setIcon(icon);
    setIconSize(size);
}

void TBitBtn::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only the bevel, as CE_PushButton would draw the style's own label too.
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    PaintGlyphAndCaption(painter, option);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void TBitBtn::PaintGlyphAndCaption(QPainter& Painter, const QStyleOptionButton& Option) const
{
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &Option, this);
    const QSize glyph = Option.icon.isNull() ? QSize(0, 0) : Option.iconSize;
    const int spacing = glyph.isEmpty() || Option.text.isEmpty() ? 0 : GlyphSpacing;
    const int captionWidth = Option.fontMetrics.horizontalAdvance(Option.text);
    // In an area 100 wide, a glyph of 16 and a caption of 40 start (100 - 16 - 4 - 40) / 2 = 20
    // pixels in.
    int left = area.left() + (area.width() - glyph.width() - spacing - captionWidth) / 2;
    int top = area.top();
    // The caption's place is computed from left and top, so a pressed button shifts both together.
    if (Option.state & (QStyle::State_Sunken | QStyle::State_On)) {
        left += style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &Option, this);
        top += style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &Option, this);
    }
    const bool enabled = Option.state & QStyle::State_Enabled;
    if (!glyph.isEmpty()) {
        const QPixmap picture =
            Option.icon.pixmap(glyph, devicePixelRatio(), enabled ? QIcon::Normal : QIcon::Disabled);
        Painter.drawPixmap(left, top + (area.height() - glyph.height()) / 2, picture);
    }
    const QRect caption(left + glyph.width() + spacing, top, captionWidth, area.height());
    style()->drawItemText(&Painter, caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                          Option.palette, enabled, Option.text, QPalette::ButtonText);
}
