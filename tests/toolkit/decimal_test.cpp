/*
 * Checks how tk::parse_decimal sorts a text into Fits, OutOfRange or NotNumber, and which value
 * comes with each verdict. The first test runs a table without bounds, the second passes bounds of
 * 0 and 12. Together they fix a difference callers can rely on: a number too large for long long
 * comes back as 0, while one that only breaks the caller's bounds keeps its value.
 */
#include "toolkit/decimal.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Kind = tk::Decimal::Kind;

TEST(Decimal, ReadsSignAndDigitsOnly) {
    struct Case {
        const char* text;
        Kind kind;
        long long value;
    };
    constexpr long long kMin = std::numeric_limits<long long>::min();
    constexpr long long kMax = std::numeric_limits<long long>::max();
    // Each limit stands beside its neighbour one step further out: 9223372036854775807 fits, and
    // the same number ending in 8 fits only with a minus.
    const Case cases[] = {
        {"0", Kind::Fits, 0},
        {"007", Kind::Fits, 7},
        {"+12", Kind::Fits, 12},
        {"-12", Kind::Fits, -12},
        {"9223372036854775807", Kind::Fits, kMax},
        {"-9223372036854775808", Kind::Fits, kMin},
        {"9223372036854775808", Kind::OutOfRange, 0},
        {"-9223372036854775809", Kind::OutOfRange, 0},
        {"123456789012345678901234567890", Kind::OutOfRange, 0},
        {"", Kind::NotNumber, 0},
        {"+", Kind::NotNumber, 0},
        {"-", Kind::NotNumber, 0},
        {"+-1", Kind::NotNumber, 0},
        {" 1", Kind::NotNumber, 0},
        {"1 ", Kind::NotNumber, 0},
        {"1.0", Kind::NotNumber, 0},
        {"0x1F", Kind::NotNumber, 0},
        {"١", Kind::NotNumber, 0},  // a digit of another script
    };
    for (const Case& c : cases) {
        const tk::Decimal d = tk::parse_decimal(c.text);
        EXPECT_EQ(d.kind, c.kind) << c.text;
        EXPECT_EQ(d.value, c.value) << c.text;
    }
}

TEST(Decimal, OutOfItsRangeKeepsTheNumber) {
    EXPECT_TRUE(tk::parse_decimal("12", 0, 12).fits());
    EXPECT_TRUE(tk::parse_decimal("0", 0, 12).fits());
    // Both bounds are inclusive, so 12 passed above and 13 is the first refusal.
    const tk::Decimal high = tk::parse_decimal("13", 0, 12);
    EXPECT_EQ(high.kind, Kind::OutOfRange);
    EXPECT_EQ(high.value, 13);
    const tk::Decimal low = tk::parse_decimal("-1", 0, 12);
    EXPECT_EQ(low.kind, Kind::OutOfRange);
    EXPECT_EQ(low.value, -1);
    EXPECT_EQ(tk::parse_decimal("x", 0, 12).kind, Kind::NotNumber);
}

}  // namespace
