// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Panel.h"

#include "Frame3D.h"

#include <QPainter>

namespace {

void DrawBevel(QPainter& Painter, QRect& Rect, TBevelCut Bevel, const QPalette& Palette)
{
    if (Bevel == TBevelCut::Raised)
        Frame3D(Painter, Rect, Palette.color(QPalette::Light), Palette.color(QPalette::Dark));
    else if (Bevel == TBevelCut::Lowered)
        Frame3D(Painter, Rect, Palette.color(QPalette::Dark), Palette.color(QPalette::Light));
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
    if (borderStyle_ == TBorderStyle::Single) {
        Frame3D(painter, area, colors.color(QPalette::Dark), colors.color(QPalette::Light));
        Frame3D(painter, area, colors.color(QPalette::Shadow), colors.color(QPalette::Midlight));
    }
    painter.fillRect(area, colors.color(QPalette::Button));
    DrawBevel(painter, area, bevelOuter_, colors);
    DrawBevel(painter, area, bevelInner_, colors);
}
