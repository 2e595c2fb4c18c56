#pragma once
// Clock texts, day-and-hour texts, and amounts with thousands separators or K/M/B/T suffixes.
#include <cstdint>
#include <string>

namespace tessaro {

class FormatUtil {
public:
    static std::string FormatTime(std::int64_t timeSecond, bool isOnlineRW);
    static std::string FormatTimeDetail(std::int64_t timeSecond);
    static std::string FormatMoneyDetail(std::int64_t money);
    static std::string FormatMoney(std::int64_t money);
    static std::string FormatHighScore(std::int64_t score);
    // Cuts a value down to one decimal.
    static float Floor2(float f);
};

}  // namespace tessaro
