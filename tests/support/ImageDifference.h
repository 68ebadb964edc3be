// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>

// How far two pictures are apart: the largest difference in any colour
// channel or in opacity at any pixel, from 0 (the same) to 255. Pictures of
// different sizes are as far apart as can be. Two renderers, or two versions
// of one, draw the same picture a few steps apart at anti-aliased edges.
inline int LargestChannelDifference(const QImage& First, const QImage& Second)
{
    if (First.size() != Second.size())
        return 255;
    const QImage first = First.convertToFormat(QImage::Format_ARGB32);
    const QImage second = Second.convertToFormat(QImage::Format_ARGB32);
    using TChannel = int (*)(QRgb);
    const TChannel channels[] = {qRed, qGreen, qBlue, qAlpha};
    int largest = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb a = first.pixel(x, y);
            const QRgb b = second.pixel(x, y);
            for (const TChannel channel : channels)
                largest = std::max(largest, std::abs(channel(a) - channel(b)));
        }
    }
    return largest;
}
