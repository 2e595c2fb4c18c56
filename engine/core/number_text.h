#pragma once
// Numbers as text, the same on every build. Where the standard library has floating-point
// std::to_chars / std::from_chars they are used; where it lacks them (emscripten's libc++ 13)
// the portable forms below stand in, producing the same text byte for byte.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The shortest decimal digits that read back to exactly `value` (finite, not negative), and the
// decimal exponent of the first digit: value = d.ddd × 10^exponent. Zero is {"0", 0}.
struct ShortestDigits {
    std::string digits;
    int exponent = 0;
};
ShortestDigits ShortestFloatDigits(float value);

// The general form of a float: the shortest round-trip digits, written positionally unless the
// number needs more than max(9, digits) places before the point or has more than three zeros
// after it, then as d.dddE+XX: 100000, 2000000, 0.0001, 123456790, 1E+09, 1.5E-05, -0.
// NaN, INF and -INF for the values that are not finite.
std::string FloatText(float value);

// Whole-text parsers: the entire text must be the number (no blanks, no '+', no hex, no
// infinities or NaN); a value out of the type's range is refused.
std::optional<float> ParseFloatText(std::string_view text);
std::optional<double> ParseDoubleText(std::string_view text);

namespace portable {
// The stand-ins themselves, on every build, so that the desktop tests hold them to the
// standard library's answers.
ShortestDigits ShortestFloatDigits(float value);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
}  // namespace portable

}  // namespace engine
