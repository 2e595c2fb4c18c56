#pragma once
// One named number of an analytics event.
#include <string>

namespace tessaro {

struct EventParam {
    std::string ParamName;
    float Value = 0;
    EventParam(std::string name, float value) : ParamName(std::move(name)), Value(value) {}
};

}  // namespace tessaro
