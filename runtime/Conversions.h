// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// Plain decimal digits, with a minus sign in front of a negative number and
// without leading zeros or separators.
QString IntToStr(std::int32_t Value);

// Reads text as a 32-bit signed decimal number and never fails: blanks in
// front, an optional sign and one or more digits, nothing after. Anything
// else, empty text included, and any number outside the 32-bit range read as
// Default.
std::int32_t StrToIntDef(QStringView Text, std::int32_t Default);
