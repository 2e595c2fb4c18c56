/*
 * Turns the driver's JSON answers into a picture of the play screen and turns choices made on that
 * picture into taps. Look asks for the scene tree once and fills a PlayView from it through the
 * search helpers; the tap methods pick a tile or node and check what the driver says was pressed.
 * A PlayView is a snapshot that no tap or Settle updates, so callers look again before choosing
 * the next tile. The helpers hand back null JSON for whatever is not found, and the code above
 * them relies on that.
 */
#include "driver_player.h"

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "game/sim/strong_player.h"

namespace tessaro::proof {

using nlohmann::json;

// Enters a child only if its path is the target or leads to it at a slash: "Play/Board/T" goes
// through "Play/Board" but not "Play/Boa". A null result from one child lets the search go on to
// the next sibling.
json FindNode(const json& node, const std::string& path) {
    if (node.value("path", std::string()) == path) return node;
    if (node.contains("children"))
        for (const auto& c : node["children"]) {
            const std::string p = c.value("path", std::string());
            if (p == path || path.rfind(p + "/", 0) == 0) {
                json found = FindNode(c, path);
                if (!found.is_null()) return found;
            }
        }
    return json();
}

json FindNamed(const json& node, const std::string& name) {
    if (node.value("name", json()).is_string() && node["name"] == name) return node;
    if (node.contains("children"))
        for (const auto& c : node["children"]) {
            json found = FindNamed(c, name);
            if (!found.is_null()) return found;
        }
    return json();
}

// Accepts null JSON too, since contains() is false on it, so a failed FindNode can be passed
// straight in.
json ComponentOf(const json& node, const std::string& type) {
    if (node.contains("components"))
        for (const auto& c : node["components"])
            if (c.value("type", std::string()) == type) return c;
    return json();
}

// The null test must come first, because value() throws on JSON that is not an object.
bool ActiveAt(const json& root, const std::string& path) {
    json n = FindNode(root, path);
    return !n.is_null() && n.value("activeInHierarchy", false);
}

namespace {

void CollectTiles(const json& node, std::vector<TileOnScreen>& out) {
    json tile = ComponentOf(node, "TileItem");
    if (!tile.is_null() && node.value("activeInHierarchy", false)) {
        TileOnScreen t;
        t.path = node["path"];
        t.layer = tile["LayerId"];
        t.icon = tile["IconId"];
        t.picked = tile["Picked"];
        t.pickable = tile.value("pickable", false);
        // World units are 100 layout units.
        t.restX = float(tile["OrigilPosition"][0]) * 100.0f;
        t.restY = float(tile["OrigilPosition"][1]) * 100.0f;
        if (node["rect"].is_object()) {
            const json& r = node["rect"];
            // A tap needs the centre, so half the size is added: x 100 with width 60 gives 130.
            t.screenX = float(r["x"]) + float(r["width"]) / 2;
            t.screenY = float(r["y"]) + float(r["height"]) / 2;
        }
        out.push_back(t);
        return;
    }
    if (node.contains("children"))
        for (const auto& c : node["children"]) CollectTiles(c, out);
}

}  // namespace

BoardModel PlayView::Model() const {
    std::vector<ModelTile> tiles;
    for (const auto& t : board) tiles.push_back({t.layer, t.restX, t.restY, t.icon});
    std::vector<int> slots;
    for (const auto& t : tray) {
        // A slot holds the tile's index in the joined list: with 10 board tiles, the first two
        // tray tiles get 10 and 11.
        slots.push_back(int(tiles.size()));
        tiles.push_back({t.layer, t.restX, t.restY, t.icon});
    }
    return BoardModel::InPlay(std::move(tiles), slots);
}

// Tray indices and -1 give null. The pointer reaches into this view's board, so it must not
// outlive the view.
const TileOnScreen* PlayView::ByModelIndex(int i) const {
    if (i >= 0 && i < int(board.size())) return &board[std::size_t(i)];
    return nullptr;
}

PlayView DriverPlayer::Look() {
    PlayView v;
    json answer = s_.Expect("tree Play");
    const json& root = answer["tree"];
    json play = ComponentOf(root, "PlayController");
    // Without a PlayController the view keeps its defaults: status -1, no tiles and no paths.
    if (play.is_null()) return v;
    v.status = play["MGameStatus"];
    v.gameRevives = play.value("NumRevive", 0);
    v.layers = play.value("layers", 0);
    for (const char* name : {"Board", "PickedBoard", "Win", "Lose", "ButtonRevive", "ButtonReplay", "ButtonNext",
                             "ButtonRedo", "ButtonHelp", "ButtonRefresh", "ButtonPause", "ButtonGift", "Hand",
                             "TextLevel"}) {
        json node = FindNamed(root, name);
        // Filled before the Path calls below; a name left out here makes ActiveAt report false and
        // leaves its tile list empty.
        if (!node.is_null()) v.paths[name] = node["path"];
    }
    CollectTiles(FindNode(root, v.Path("Board")), v.board);
    CollectTiles(FindNode(root, v.Path("PickedBoard")), v.tray);
    // Cleared tiles shrink under the tray for a moment; the board's tiles keep Picked false.
    std::erase_if(v.board, [](const TileOnScreen& t) { return t.picked; });
    std::erase_if(v.tray, [](const TileOnScreen& t) { return !t.picked; });
    // Model numbers the slots in this order, so left to right on screen must become first to last.
    std::stable_sort(v.tray.begin(), v.tray.end(), [](auto& a, auto& b) { return a.screenX < b.screenX; });
    v.winShown = ActiveAt(root, v.Path("Win"));
    v.loseShown = ActiveAt(root, v.Path("Lose"));
    v.reviveOffered = ActiveAt(root, v.Path("ButtonRevive"));
    v.boostersShown = ActiveAt(root, v.Path("ButtonRedo"));
    v.handShown = ActiveAt(root, v.Path("Hand"));
    json text = ComponentOf(FindNode(root, v.Path("TextLevel")), "Text");
    if (!text.is_null()) v.levelText = text.value("text", std::string());
    return v;
}

bool DriverPlayer::TapTile(const TileOnScreen& tile) {
    json answer = s_.Expect("tap_at " + std::to_string(tile.screenX) + " " + std::to_string(tile.screenY));
    // Counts the attempt even if the press lands elsewhere; the failed expectation does not stop
    // the test.
    ++taps_;
    const bool onTile = answer["pressed"].is_string() && answer["pressed"].get<std::string>() == tile.path;
    EXPECT_TRUE(onTile) << "the tap at " << tile.screenX << ", " << tile.screenY << " meant for " << tile.path
                        << " pressed " << answer["pressed"].dump();
    return onTile;
}

bool DriverPlayer::TapBestTile(const PlayView& view) {
    BoardModel model = view.Model();
    sim::StrongPlayer player;
    int choice = player.ChooseTile(model);
    const TileOnScreen* tile = view.ByModelIndex(choice);
    // The screen has the last word on what is free.
    if (!tile || !tile->pickable) {
        // Cleared so that a board with no pickable tile ends in false instead of tapping the
        // refused choice.
        tile = nullptr;
        for (const auto& t : view.board)
            if (t.pickable) {
                tile = &t;
                break;
            }
    }
    return tile && TapTile(*tile);
}

bool DriverPlayer::TapWorstTile(const PlayView& view) {
    // A picture new to the tray first, then one that makes a pair; never the third of a triple.
    std::map<int, int> inTray;
    for (const auto& t : view.tray) ++inTray[t.icon];
    const TileOnScreen* best = nullptr;
    int bestCount = 3;
    for (const auto& t : view.board) {
        if (!t.pickable) continue;
        const int count = inTray[t.icon];
        // Strictly fewer, so the first of equals stays: counts 1, 0, 0 choose the second tile.
        if (count < bestCount) {
            best = &t;
            bestCount = count;
        }
    }
    if (!best)
        for (const auto& t : view.board)
            if (t.pickable) best = &t;
    return best && TapTile(*best);
}

bool DriverPlayer::TapNode(const std::string& path) {
    json answer = s_.Expect("tap " + path);
    const std::string pressed = answer["pressed"].is_string() ? answer["pressed"].get<std::string>() : "";
    // The slash keeps a longer sibling name from passing: "ButtonNext2" is not inside
    // "ButtonNext".
    const bool ok = pressed == path || pressed.rfind(path + "/", 0) == 0;
    EXPECT_TRUE(ok) << "tap " << path << " pressed '" << pressed << "'";
    return ok;
}

void DriverPlayer::Settle(double seconds) { s_.Expect("advance " + std::to_string(seconds)); }

void DriverPlayer::DismissAds() {
    json state = s_.Call("ads state");
    // Returns before Settle, so no program time is spent when nothing is showing.
    if (!state.value("showing", false)) return;
    // The player closes it with its button once it offers one.
    json tree = s_.Expect("tree AdNetwork")["tree"];
    if (ActiveAt(tree, "AdNetwork/FullScreenAd/Card/ButtonClose")) TapNode("AdNetwork/FullScreenAd/Card/ButtonClose");
    else s_.Expect("ads close");
    Settle(0.3);
}

}  // namespace tessaro::proof
