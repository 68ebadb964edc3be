// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>

// How far two colours are apart: the largest difference in a colour channel
// or in opacity, from 0 (the same) to 255.
inline int ChannelDifference(QRgb First, QRgb Second)
{
    return std::max({std::abs(qRed(First) - qRed(Second)), std::abs(qGreen(First) - qGreen(Second)),
                     std::abs(qBlue(First) - qBlue(Second)), std::abs(qAlpha(First) - qAlpha(Second))});
}

// How far two pictures are apart: the largest difference of their colours at
// any pixel. Pictures of different sizes are as far apart as can be. Two
// renderers, or two versions of one, draw the same picture a few steps apart
// at anti-aliased edges.
inline int LargestChannelDifference(const QImage& First, const QImage& Second)
{
    if (First.size() != Second.size())
        return 255;
    const QImage first = First.convertToFormat(QImage::Format_ARGB32);
    const QImage second = Second.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            largest = std::max(largest, ChannelDifference(first.pixel(x, y), second.pixel(x, y)));
    return largest;
}
