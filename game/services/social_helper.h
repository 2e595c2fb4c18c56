#pragma once
// A companion of the social SDK on the root object. It holds no behaviour of its own: the SDK's
// work is done by the analytics controller.
#include <string>
#include <vector>

#include "game/core/base_controller.h"

namespace tessaro {

class SocialHelper : public BaseController {
public:
    static inline std::vector<std::string> readPermissions;

    void initSuccess() {}
    static std::string getMyID() { return ""; }

    // Empties the root controller's slot if it holds this one.
    ~SocialHelper() override;
};

}  // namespace tessaro
