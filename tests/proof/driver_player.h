#pragma once
// A player at the other end of the automation driver: it looks at the screen through `tree`,
// taps free tiles at their screen positions with `tap_at`, and chooses its taps with the strong
// player over a board model of what it sees.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/board/model/board_model.h"
#include "support/program_session.h"
#include "support/temp_folder.h"

namespace tessaro::proof {

using testing_support::ProgramSession;

struct TileOnScreen {
    std::string path;
    int layer = 0, icon = 0;
    bool picked = false, pickable = false;
    float restX = 0, restY = 0;      // resting place on the board, layout units
    float screenX = 0, screenY = 0;  // centre on screen, pixels
};

// What the play screen shows.
struct PlayView {
    int status = -1;  // the play state: 0 playing, 1 game over
    int gameRevives = 0;
    int layers = 0;
    std::vector<TileOnScreen> board;  // tiles not in the tray
    std::vector<TileOnScreen> tray;   // slot order
    bool winShown = false, loseShown = false, reviveOffered = false, boostersShown = false;
    bool handShown = false;
    std::string levelText;
    // Paths of the play screen's named nodes (ButtonNext, ButtonRevive, ButtonPause, ...), found
    // by name wherever the layout puts them.
    std::map<std::string, std::string> paths;
    std::string Path(const std::string& name) const {
        auto it = paths.find(name);
        return it == paths.end() ? "Play/?" + name : it->second;
    }

    // The board as the model sees it: board tiles first, then the tray.
    BoardModel Model() const;
    const TileOnScreen* ByModelIndex(int i) const;
};

// The first node (depth first) with that name.
nlohmann::json FindNamed(const nlohmann::json& node, const std::string& name);
nlohmann::json FindNode(const nlohmann::json& node, const std::string& path);
nlohmann::json ComponentOf(const nlohmann::json& node, const std::string& type);
bool ActiveAt(const nlohmann::json& root, const std::string& path);

class DriverPlayer {
public:
    explicit DriverPlayer(ProgramSession& session) : s_(session) {}

    PlayView Look();
    // Taps the tile the strong player would take; false when none can be tapped.
    bool TapBestTile(const PlayView& view);
    // Taps a free tile whose picture the tray does not hold yet (to lose on purpose).
    bool TapWorstTile(const PlayView& view);
    // Taps the node at `path` and checks that the press landed on it (or inside it).
    bool TapNode(const std::string& path);
    // Lets the taps' animations finish.
    void Settle(double seconds = 0.5);
    // Closes a full-screen advertisement if one shows.
    void DismissAds();

    int taps() const { return taps_; }

private:
    bool TapTile(const TileOnScreen& tile);

    ProgramSession& s_;
    int taps_ = 0;
};

}  // namespace tessaro::proof
