// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Panel.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

// Draws a frame one pixel wide inside Rect and shrinks Rect to what lies
// inside it. Qt's panel keeps the line whole at every device pixel ratio.
void DrawEdge(QPainter& Painter, QRect& Rect, const QPalette& Palette, bool Sunken)
{
    qDrawShadePanel(&Painter, Rect, Palette, Sunken, 1);
    Rect.adjust(1, 1, -1, -1);
}

void DrawBevel(QPainter& Painter, QRect& Rect, TBevelCut Bevel, const QPalette& Palette)
{
    if (Bevel != TBevelCut::None)
        DrawEdge(Painter, Rect, Palette, Bevel == TBevelCut::Lowered);
}

// A sunken edge two pixels wide: dark and light outside, shadow and
// midlight inside. Qt's window panel draws the same at a ratio of 1 but
// keeps its lines one device pixel wide at any other, so each ring is a
// panel of its own.
void DrawSingleBorder(QPainter& Painter, QRect& Rect, const QPalette& Palette)
{
    DrawEdge(Painter, Rect, Palette, true);
    QPalette inner = Palette;
    inner.setColor(QPalette::Dark, Palette.color(QPalette::Shadow));
    inner.setColor(QPalette::Light, Palette.color(QPalette::Midlight));
    DrawEdge(Painter, Rect, inner, true);
}

} // namespace

TPanel::TPanel(TContainer& Parent) : TControl(Parent), client_(new QWidget(this))
{
    setBackgroundRole(QPalette::Button);
    PlaceClientArea();
}

QWidget* TPanel::ClientArea()
{
    return client_;
}

void TPanel::SetBevelOuter(TBevelCut Bevel)
{
    bevelOuter_ = Bevel;
    update();
}

void TPanel::SetBevelInner(TBevelCut Bevel)
{
    bevelInner_ = Bevel;
    update();
}

void TPanel::SetBorderStyle(TBorderStyle Style)
{
    borderStyle_ = Style;
    PlaceClientArea();
    update();
}

int TPanel::BorderWidth() const
{
    // A single border is a sunken edge two pixels wide.
    return borderStyle_ == TBorderStyle::Single ? 2 : 0;
}

void TPanel::PlaceClientArea()
{
    const int border = BorderWidth();
    client_->setGeometry(rect().adjusted(border, border, -border, -border));
}

void TPanel::resizeEvent(QResizeEvent* Event)
{
    TControl::resizeEvent(Event);
    PlaceClientArea();
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colors = palette();
    QRect area = rect();
    painter.fillRect(area, colors.color(QPalette::Button));
    if (borderStyle_ == TBorderStyle::Single)
        DrawSingleBorder(painter, area, colors);
    DrawBevel(painter, area, bevelOuter_, colors);
    DrawBevel(painter, area, bevelInner_, colors);
}
