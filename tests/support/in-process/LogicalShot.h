// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QWidget>

#include <algorithm>

// What Widget shows, one pixel for each of its logical pixels whatever the
// device pixel ratio: each is the device pixel under its centre. A look
// checked in logical pixels then holds at every scale; a line cut, doubled
// or moved by the scaling reads as the wrong colour.
inline QImage LogicalShot(QWidget& Widget)
{
    const QImage device = Widget.grab().toImage();
    const qreal ratio = device.devicePixelRatio();
    QImage logical(Widget.size(), QImage::Format_ARGB32);
    for (int y = 0; y < logical.height(); ++y) {
        const int deviceY = std::min(int((y + 0.5) * ratio), device.height() - 1);
        for (int x = 0; x < logical.width(); ++x) {
            const int deviceX = std::min(int((x + 0.5) * ratio), device.width() - 1);
            logical.setPixelColor(x, y, device.pixelColor(deviceX, deviceY));
        }
    }
    return logical;
}
