/*
 * Checks that floats turn into text and back without loss. A fixed table pins the written form,
 * random bit patterns go through FloatText and ParseFloatText and must come back unchanged, and a
 * second table sets which texts the parsers refuse. The last test runs the portable digit and
 * parse functions beside the engine's usual ones on the same inputs, so a change to either side
 * shows up as a disagreement.
 */
#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/compat.h"

namespace {

using engine::FloatText;

// The digits are the fewest that still identify the float. 123456789.0f is stored as 123456792;
// its shortest digits are 12345679, and a zero pads them to 123456790. In this table the exponent
// form takes over at 1e9 and at 1e-5.
TEST(NumberText, FloatsAreWrittenInTheGeneralForm) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {45.0f, "45"},
        {0.1f, "0.1"},
        {-2.25f, "-2.25"},
        {100000.0f, "100000"},
        {1000000.0f, "1000000"},
        {2000000.0f, "2000000"},
        {16777216.0f, "16777216"},
        {100000000.0f, "100000000"},
        {123456789.0f, "123456790"},
        {1e9f, "1E+09"},
        {1.2345678e9f, "1.2345678E+09"},
        {1e30f, "1E+30"},
        {3.4028235e38f, "3.4028235E+38"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {1e-5f, "1E-05"},
        {-1.5e-5f, "-1.5E-05"},
        {1e-7f, "1E-07"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::nextafter(45.0f, 46.0f), "45.000004"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "INF"},
        {-std::numeric_limits<float>::infinity(), "-INF"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FloatText(value), text);
}

TEST(NumberText, EveryWrittenFloatReadsBackExactly) {
    std::mt19937 bits(7);
    for (int i = 0; i < 20000; ++i) {
        // The generator has a fixed seed, so each run tries the same bit patterns. Raw bits reach
        // subnormals and both signs; infinities and NaNs are skipped below.
        const float value = engine::BitCast<float>(std::uint32_t(bits()));
        if (!std::isfinite(value)) continue;
        const std::string text = FloatText(value);
        auto read = engine::ParseFloatText(text);
        ASSERT_TRUE(read) << text;
        // Bits are compared because -0.0f == 0.0f would hide a lost sign.
        EXPECT_EQ(engine::BitCast<std::uint32_t>(*read), engine::BitCast<std::uint32_t>(value)) << text;
    }
}

// An empty optional marks a text that must be refused, including 1e400, which is too large for a
// double.
TEST(NumberText, OnlyPlainNumbersAreRead) {
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"100000", 100000}, {"1E+05", 100000}, {"1e5", 100000}, {"-2.5", -2.5}, {".5", 0.5},
        {"5.", 5},          {"0", 0},          {"", {}},        {"-", {}},      {"+1", {}},
        {" 1", {}},         {"1 ", {}},        {"0x10", {}},    {"inf", {}},    {"nan", {}},
        {"1e", {}},         {"1e+", {}},       {"1.2.3", {}},   {"1e400", {}},  {"--1", {}},
    };
    for (const auto& [text, expected] : cases) {
        auto asDouble = engine::ParseDoubleText(text);
        EXPECT_EQ(asDouble, expected) << '"' << text << '"';
        auto asFloat = engine::ParseFloatText(text);
        EXPECT_EQ(asFloat.has_value(), expected.has_value()) << '"' << text << '"';
        if (asFloat && expected) {
            EXPECT_EQ(*asFloat, float(*expected));
        }
    }
    EXPECT_FALSE(engine::ParseFloatText("1e39"));  // beyond a float, within a double
}

// The stand-ins used where the standard library lacks floating-point charconv give the same
// answers as the standard library, which this build has.
TEST(NumberText, PortableStandInsAgreeWithTheStandardLibrary) {
    std::vector<float> values = {0.1f, 0.3f, 1.0f / 3.0f, 45.0f, 1e-45f, 3.4028235e38f, 1.17549435e-38f, 9.999999e-5f};
    for (int e = -149; e <= 127; ++e) {
        const float power = std::ldexp(1.0f, e);  // the uneven gaps either side of a power of two
        // Just below 1.0 floats are 2^-24 apart, just above it 2^-23, so a digit search that
        // assumes equal gaps goes wrong here.
        values.insert(values.end(), {power, std::nextafter(power, 0.0f), std::nextafter(power, INFINITY)});
    }
    for (float f = 1; f < 1e10f; f *= 10) values.push_back(f);
    std::mt19937 bits(11);
    for (int i = 0; i < 100000; ++i) values.push_back(std::fabs(engine::BitCast<float>(std::uint32_t(bits()))));
    for (float value : values) {
        if (!std::isfinite(value)) continue;
        const auto portable = engine::portable::ShortestFloatDigits(value);
        const auto standard = engine::ShortestFloatDigits(value);
        ASSERT_EQ(portable.digits, standard.digits) << value;
        ASSERT_EQ(portable.exponent, standard.exponent) << value;
    }
    // 1e-50 is below the smallest float and 3.4028236e38 rounds past the largest, so both parsers
    // must agree on underflow and overflow too.
    for (const char* text : {"100000", "1E+05", "0.1", "-7.25e-3", "1e-40", "1e-50", "3.4028236e38", "1e39", "1e400",
                             "123456789012345678901234567890", "0.000000000000000000000000000000000000000000001"}) {
        EXPECT_EQ(engine::portable::ParseFloat(text), engine::ParseFloatText(text)) << text;
        EXPECT_EQ(engine::portable::ParseDouble(text), engine::ParseDoubleText(text)) << text;
    }
}

}  // namespace
