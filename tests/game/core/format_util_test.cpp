/*
 * Runs tables of inputs through the time, money and score formatters and compares the exact text
 * they return, including the values on either side of a change of form.
 */
#include <gtest/gtest.h>

#include "game/core/format_util.h"

using tessaro::FormatUtil;

TEST(FormatUtil, FormatTime) {
    struct Case { std::int64_t t; bool online; const char* want; };
    // The online flag matters only below a day: 3725 gives "01H 02M" offline, without its 5
    // seconds, but "01:02:05" online. From 86400 both give days and unpadded hours.
    const Case cases[] = {
        {5, false, "00:05"},       {5, true, "00:00:05"},    {65, false, "01:05"},
        {65, true, "00:01:05"},    {3725, false, "01H 02M"}, {3725, true, "01:02:05"},
        {90061, false, "1D 1H"},   {90061, true, "1D 1H"},   {0, false, "00:00"},
        {-7, false, "00:-7"},      {86400, true, "1D 0H"},   {3600, false, "01H 00M"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatUtil::FormatTime(c.t, c.online), c.want) << c.t << " " << c.online;
}

TEST(FormatUtil, FormatTimeDetail) {
    EXPECT_EQ(FormatUtil::FormatTimeDetail(59), "00:00:59");
    EXPECT_EQ(FormatUtil::FormatTimeDetail(100 * 3600), "100:00:00");
    EXPECT_EQ(FormatUtil::FormatTimeDetail(3725), "01:02:05");
}

TEST(FormatUtil, Amounts) {
    struct Case { std::int64_t v; const char* detail; const char* money; const char* high; };
    // Short amounts are cut, not rounded, so 1550 gives "1.5K", and a zero decimal is dropped, as
    // in "1K". High scores keep full digits up to 9,999 and turn short at 10000. For -5 only
    // FormatMoney keeps the sign; the other two give "0".
    const Case cases[] = {
        {999, "999", "999", "999"},
        {1000, "1,000", "1K", "1,000"},
        {1234, "1,234", "1.2K", "1,234"},
        {1550, "1,550", "1.5K", "1,550"},
        {9999, "9,999", "9.9K", "9,999"},
        {10000, "10,000", "10K", "10K"},
        {1000000, "1,000,000", "1M", "1M"},
        {1234567, "1,234,567", "1.2M", "1.2M"},
        {-5, "0", "-5", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatUtil::FormatMoneyDetail(c.v), c.detail) << c.v;
        EXPECT_EQ(FormatUtil::FormatMoney(c.v), c.money) << c.v;
        EXPECT_EQ(FormatUtil::FormatHighScore(c.v), c.high) << c.v;
    }
    EXPECT_FLOAT_EQ(FormatUtil::Floor2(1.99f), 1.9f);
}
