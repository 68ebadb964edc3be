// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Conversions.h"

#include <gtest/gtest.h>

#include <limits>

// Pins down the conversions between numbers and text. IntToStr has to write plain decimal digits,
// and StrToIntDef has to return its default unless the text is a decimal number that fits 32 bits.
TEST(IntToStr, WritesPlainDecimal)
{
    EXPECT_EQ(IntToStr(0), u"0");
    EXPECT_EQ(IntToStr(219), u"219");
    EXPECT_EQ(IntToStr(-5), u"-5");
    EXPECT_EQ(IntToStr(1234567), u"1234567");
    // The smallest value has no positive counterpart in 32 bits, so code that negates first would
    // overflow.
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int32_t>::min()), u"-2147483648");
}

struct TReading {
    const char16_t* Text;
    std::int32_t Expected;
};

class StrToIntDefTest : public testing::TestWithParam<TReading> {};

TEST_P(StrToIntDefTest, ReadsWholeDecimalNumbersAndDefaultsOtherwise)
{
    EXPECT_EQ(StrToIntDef(QStringView(GetParam().Text), 0), GetParam().Expected)
        << QString::fromUtf16(GetParam().Text).toStdString();
}

// Leading blanks and zeros are accepted, a trailing blank is not, nor are digits outside ASCII.
// The smallest value is written as -2147483647 - 1 because the literal 2147483648 does not fit an
// int.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntDefTest, testing::Values(
    TReading{u"", 0},
    TReading{u"0", 0},
    TReading{u"-5", -5},
    TReading{u"+7", 7},
    TReading{u"219", 219},
    TReading{u"007", 7},
    TReading{u" 12", 12},
    TReading{u"12 ", 0},
    TReading{u"12a", 0},
    TReading{u"abc", 0},
    TReading{u"-", 0},
    TReading{u" ", 0},
    TReading{u"1.5", 0},
    TReading{u"٣", 0},
    TReading{u"2147483647", 2147483647},
    TReading{u"2147483648", 0},
    TReading{u"-2147483648", -2147483647 - 1},
    TReading{u"-2147483649", 0},
    TReading{u"99999999999999999999", 0}));

TEST(StrToIntDef, ReturnsTheGivenDefault)
{
    EXPECT_EQ(StrToIntDef(u"x", -1), -1);
    EXPECT_EQ(StrToIntDef(u"", 42), 42);
}
