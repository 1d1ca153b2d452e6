#pragma once
// Numbers as text with "." as the decimal point, whatever the locale.

#include <cstdint>
#include <string>
#include <string_view>

namespace orvanta {

// Up to 15 significant digits, trailing zeros dropped: 2.5 -> "2.5",
// 640.0 / 480 -> "1.33333333333333", 25.0 -> "25".
std::string DecimalNumberText(double x);
// x rounded to a fixed number of decimals: FixedText(1.25, 1) -> "1.3".
std::string FixedText(double x, int decimals);
// Reads the whole text as a decimal number; false when anything but an
// optional sign, digits, one point and an exponent is there.
bool ReadDecimalNumber(std::string_view text, double& value);

// Reads the whole text (blanks around it allowed) as a decimal integer that
// fits 32 bits; false otherwise.
bool ReadInt32Text(std::string_view text, int32_t& value);

}  // namespace orvanta
