#include "engine/core/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// Floating-point to_chars and from_chars came to libc++ long after the rest of <charconv>.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define TESSARO_STD_FLOAT_CHARCONV 1
#endif

// "d.ddde±XX" (as printf and to_chars write it in scientific form) into digits and exponent.
ShortestDigits FromScientific(std::string_view text) {
    ShortestDigits out;
    std::size_t e = text.find_first_of("eE");
    for (std::size_t i = 0; i < e && i < text.size(); ++i)
        if (text[i] >= '0' && text[i] <= '9') out.digits.push_back(text[i]);
    if (e != std::string_view::npos) out.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    return out;
}

// The text of a number: optional '-', digits with at most one '.', at least one digit, then an
// optional exponent of 'e' or 'E', an optional sign and at least one digit.
bool IsDecimalNumber(std::string_view t) {
    std::size_t i = 0, digits = 0;
    if (i < t.size() && t[i] == '-') ++i;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++digits;
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++digits;
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == t.size();
}

template <class T, class Convert>
std::optional<T> ParseWith(std::string_view text, Convert convert) {
    if (!IsDecimalNumber(text)) return std::nullopt;
    const std::string copy(text);  // strtof needs the end of the text marked
    errno = 0;
    char* end = nullptr;
    T value = convert(copy.c_str(), &end);
    // Out of range is an overflow or an underflow to zero; a subnormal result is a number.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value) || (errno == ERANGE && value == 0))
        return std::nullopt;
    return value;
}

#ifdef TESSARO_STD_FLOAT_CHARCONV
template <class T>
std::optional<T> StdParse(std::string_view text) {
    // from_chars also reads "inf", "nan" and "-inf"; only plain numbers are numbers here.
    if (!IsDecimalNumber(text)) return std::nullopt;
    T value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}
#endif

}  // namespace

namespace portable {

ShortestDigits ShortestFloatDigits(float value) {
    value = std::fabs(value);
    if (value == 0) return {"0", 0};
    char text[48];
    for (int precision = 1; precision <= 9; ++precision) {
        // printf gives the closest decimal of this many digits; when it does not read back, a
        // neighbour one unit away may (at a power of two the upper gap is twice the lower one).
        std::snprintf(text, sizeof text, "%.*e", precision - 1, double(value));
        ShortestDigits closest = FromScientific(text);
        if (std::strtof(text, nullptr) == value) return closest;
        ShortestDigits best;
        double bestDistance = INFINITY;
        std::string mantissa;  // the `precision` digits printf wrote, without the point
        for (const char* c = text; *c != 'e'; ++c)
            if (*c != '.') mantissa.push_back(*c);
        const int unitExponent = closest.exponent - (precision - 1);  // value of the last digit
        for (int step : {-1, 1}) {
            std::string digits = mantissa;
            int carry = step;  // add `step` to the last digit, carrying
            for (int i = int(digits.size()) - 1; i >= 0 && carry != 0; --i) {
                int d = digits[std::size_t(i)] - '0' + carry;
                carry = d < 0 ? -1 : d > 9 ? 1 : 0;
                digits[std::size_t(i)] = char('0' + (d + 10) % 10);
            }
            if (carry != 0 || digits[0] == '0') continue;  // another length: not this precision
            const std::string candidate = digits + "e" + std::to_string(unitExponent);
            const double distance = std::fabs(std::strtod(candidate.c_str(), nullptr) - double(value));
            if (std::strtof(candidate.c_str(), nullptr) == value && distance < bestDistance) {
                bestDistance = distance;
                best = FromScientific(digits.substr(0, 1) + "." + digits.substr(1) + "e" +
                                      std::to_string(closest.exponent));
            }
        }
        if (!best.digits.empty()) return best;
    }
    std::snprintf(text, sizeof text, "%.8e", double(value));  // nine digits always read back
    return FromScientific(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseWith<float>(text, [](const char* s, char** end) { return std::strtof(s, end); });
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseWith<double>(text, [](const char* s, char** end) { return std::strtod(s, end); });
}

}  // namespace portable

ShortestDigits ShortestFloatDigits(float value) {
#ifdef TESSARO_STD_FLOAT_CHARCONV
    char text[48];
    auto [end, ec] = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific);
    if (ec == std::errc()) return FromScientific(std::string_view(text, std::size_t(end - text)));
#endif
    return portable::ShortestFloatDigits(value);
}

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    const ShortestDigits shortest = ShortestFloatDigits(value);
    const std::string& digits = shortest.digits;
    const int count = int(digits.size());
    const int before = shortest.exponent + 1;  // digits before the point (negative: zeros after it)
    std::string text = std::signbit(value) ? "-" : "";
    if (before > std::max(count, 9) || before < -3) {
        text += digits[0];
        if (count > 1) text.append(".").append(digits, 1);
        const int e = shortest.exponent;
        text += e < 0 ? "E-" : "E+";
        if (std::abs(e) < 10) text += '0';
        text += std::to_string(std::abs(e));
    } else if (before <= 0) {
        text += "0." + std::string(std::size_t(-before), '0') + digits;
    } else if (before >= count) {
        text += digits + std::string(std::size_t(before - count), '0');
    } else {
        text += digits.substr(0, std::size_t(before)) + "." + digits.substr(std::size_t(before));
    }
    return text;
}

std::optional<float> ParseFloatText(std::string_view text) {
#ifdef TESSARO_STD_FLOAT_CHARCONV
    return StdParse<float>(text);
#else
    return portable::ParseFloat(text);
#endif
}

std::optional<double> ParseDoubleText(std::string_view text) {
#ifdef TESSARO_STD_FLOAT_CHARCONV
    return StdParse<double>(text);
#else
    return portable::ParseDouble(text);
#endif
}

}  // namespace engine
