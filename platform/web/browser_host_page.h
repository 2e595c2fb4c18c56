#pragma once
// The browser's page around the game: it is told through the handlers web/page_update.js sets
// on Module.
#include "platform/host_page.h"

namespace platform {

class BrowserHostPage final : public HostPage {
public:
    void SetBetweenLevels(bool between) override;
};

}  // namespace platform
