#pragma once
// Tells the page around the game whether the player is between levels: the win or the lose
// panel is up, the level list is open, or the main screen is shown. Only then may the page
// offer a new build (taking it restarts the game at the current level), never while a level is
// being played. Read every frame from what is shown, told on change.
#include <memory>

#include "game/core/base_controller.h"
#include "platform/host_page.h"

namespace tessaro {

class BetweenLevelsWatch : public BaseController {
public:
    void SetPage(std::shared_ptr<platform::HostPage> page) { _page = std::move(page); }
    // What the screen shows now.
    static bool BetweenLevels();

    void Describe(nlohmann::json& out) const override;

protected:
    void Update() override;

private:
    std::shared_ptr<platform::HostPage> _page;
    bool _told = false;  // the page starts out thinking a level is on
};

}  // namespace tessaro
