// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Conversions.h"

#include <limits>

// Converts between 32-bit integers and decimal text. The parser makes one pass from left to right
// and returns the caller's default at the first character that does not fit.
QString IntToStr(std::int32_t Value)
{
    return QString::number(Value);
}

std::int32_t StrToIntDef(QStringView Text, std::int32_t Default)
{
    qsizetype pos = 0;
    const qsizetype length = Text.size();
    while (pos < length && Text[pos] == u' ')
        ++pos;

    bool negative = false;
    if (pos < length && (Text[pos] == u'-' || Text[pos] == u'+')) {
        negative = Text[pos] == u'-';
        ++pos;
    }
    // Catches empty text, blanks alone and a lone sign, none of which would enter the digit loop.
    if (pos == length)
        return Default;

    // Accumulated as a magnitude so that the most negative value fits too.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; pos < length; ++pos) {
        const char16_t ch = Text[pos].unicode();
        if (ch < u'0' || ch > u'9')
            return Default;
        magnitude = magnitude * 10 + (ch - u'0');
        // Checking after each digit keeps the 64-bit magnitude from overflowing, however long the
        // text.
        if (magnitude > limit)
            return Default;
    }
    // 2147483648 fits only with a minus sign.
    if (!negative && magnitude == limit)
        return Default;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}
