/*
 * Builds display texts for durations and amounts. Durations are split into units by division and
 * padded to two digits; amounts are either grouped in threes or scaled down to one decimal with a
 * suffix.
 */
#include "game/core/format_util.h"

#include <algorithm>
#include <cmath>

#include "engine/core/number_text.h"

namespace tessaro {
namespace {

std::string Pad2(std::int64_t v) {
    std::string s = std::to_string(v);
    if (s.size() == 1) return "0" + s;
    if (s.empty()) return "00";
    return s;
}


}  // namespace

std::string FormatUtil::FormatTime(std::int64_t t, bool isOnlineRW) {
    std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0;
    if (t >= 86400) {
        days = t / 86400;
        std::int64_t rest = t % 86400;
        hours = rest / 3600;
        rest %= 3600;
        minutes = rest / 60;
        seconds = rest % 60;
    } else if (t >= 3600) {
        hours = t / 3600;
        std::int64_t rest = t % 3600;
        minutes = rest / 60;
        seconds = rest % 60;
    } else if (t >= 60) {
        minutes = t / 60;
        seconds = t % 60;
    } else {
        seconds = t;
    }
    const std::string s = Pad2(seconds), m = Pad2(minutes), h = Pad2(hours);
    // From one day up, minutes and seconds are dropped and hours are not padded: 90061 gives "1D
    // 1H".
    if (days > 0) return std::to_string(days) + "D " + std::to_string(hours) + "H";
    if (hours == 0 && minutes == 0) return isOnlineRW ? "00:00:" + s : "00:" + s;
    // 125 seconds give "00:02:05" with isOnlineRW and "02:05" without.
    if (hours == 0) return isOnlineRW ? "00:" + m + ":" + s : m + ":" + s;
    // 3725 seconds give "01H 02M" here, and "01:02:05" with isOnlineRW.
    if (!isOnlineRW) return h + "H " + m + "M";
    return h + ":" + m + ":" + s;
}

// Hours are not carried into days, so 90061 gives "25:01:01".
std::string FormatUtil::FormatTimeDetail(std::int64_t t) {
    std::int64_t hours = 0, minutes = 0, seconds = 0;
    if (t >= 3600) {
        hours = t / 3600;
        std::int64_t rest = t % 3600;
        minutes = rest / 60;
        seconds = rest % 60;
    } else if (t >= 60) {
        minutes = t / 60;
        seconds = t % 60;
    } else {
        seconds = t;
    }
    return Pad2(hours) + ":" + Pad2(minutes) + ":" + Pad2(seconds);
}

std::string FormatUtil::FormatMoneyDetail(std::int64_t money) {
    // A negative amount shows as "0", which also keeps a minus sign out of the grouping below.
    const std::string digits = std::to_string(std::max<std::int64_t>(money, 0));
    std::string out;
    int copied = 0;
    for (std::size_t i = digits.size(); i-- > 0;) {
        out.push_back(digits[i]);
        ++copied;
        // Digits are copied from the right and reversed at the end; the test on i stops 123456
        // from becoming ",123,456".
        if (copied % 3 == 0 && i != 0) out.push_back(',');
    }
    std::reverse(out.begin(), out.end());
    return out;
}

std::string FormatUtil::FormatMoney(std::int64_t money) {
    float a = float(money);
    const double v = double(a);
    const char* suffix = "";
    if (v >= 1e12) { a = float(v / 1e12); suffix = "T"; }
    else if (v >= 1e9) { a = float(v / 1e9); suffix = "B"; }
    else if (v >= 1e6) { a = float(v / 1e6); suffix = "M"; }
    else if (v >= 1e3) { a = float(v / 1e3); suffix = "K"; }
    // Cutting instead of rounding keeps 999999 at "999.9K"; rounding would show "1000K".
    return engine::FloatText(Floor2(a)) + suffix;
}

std::string FormatUtil::FormatHighScore(std::int64_t score) {
    // 9999 gives "9,999", while 10000 gives "10K".
    return score > 9999 ? FormatMoney(score) : FormatMoneyDetail(score);
}

float FormatUtil::Floor2(float f) { return std::floor(f * 10) / 10; }

}  // namespace tessaro
