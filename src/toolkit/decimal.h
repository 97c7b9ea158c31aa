// Whole decimal numbers as the data files and the command line write them: an optional sign,
// then digits and nothing else (no spaces, no other base).
#pragma once

#include <charconv>
#include <limits>
#include <string_view>

namespace tk {

struct Decimal {
    enum class Kind { Fits, NotNumber, OutOfRange };
    Kind kind = Kind::NotNumber;
    long long value = 0;  // the number, also out of lo..hi; 0 when it is no long long
    bool fits() const { return kind == Kind::Fits; }
};

// The number in `text` checked against lo..hi: NotNumber for any other text, OutOfRange for a
// number outside lo..hi, also one too long for any integer type.
inline Decimal parse_decimal(std::string_view text,
                             long long lo = std::numeric_limits<long long>::min(),
                             long long hi = std::numeric_limits<long long>::max()) {
    std::string_view digits = text;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) {
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return {Decimal::Kind::NotNumber, 0};
    }
    // Read as a magnitude, which has room for the most negative value too.
    unsigned long long magnitude = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    if (ec != std::errc{} || magnitude > kMax + (negative ? 1 : 0)) {
        return {Decimal::Kind::OutOfRange, 0};
    }
    const long long v =
        negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
    if (v < lo || v > hi) {
        return {Decimal::Kind::OutOfRange, v};
    }
    return {Decimal::Kind::Fits, v};
}

}  // namespace tk
