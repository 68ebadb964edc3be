// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Controls.h"

#include <QPushButton>

class QPainter;
class QStyleOptionButton;

// A push button with a picture to the left of its caption. It is never a
// default or cancel button, so Enter and Esc elsewhere in the window do not
// press it.
class TBitBtn : public TControl<QPushButton> {
    Q_OBJECT

public:
    explicit TBitBtn(TContainer& Parent);

    void SetCaption(const QString& Caption) { setText(Caption); }

    // The picture is read from ImagePath. With NumGlyphs of 2 it holds two
    // images of equal width side by side: for the enabled button, then for
    // the disabled one.
    void SetGlyph(const QString& ImagePath, int NumGlyphs = 1);

    // Runs when the button is pressed, with the button as sender.
    TNotifyEvent OnClick;

    // Presses the button from code: runs OnClick at once and to its end.
    void Click();

    // Pixels between the picture and the caption.
    static constexpr int GlyphSpacing = 4;

protected:
    // The style draws the button's face; the picture and caption are laid out
    // here, centred together, so that they sit alike under every style.
    void paintEvent(QPaintEvent* Event) override;

private:
    void PaintGlyphAndCaption(QPainter& Painter, const QStyleOptionButton& Option) const;
};
