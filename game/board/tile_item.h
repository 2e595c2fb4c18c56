#pragma once
// One tile of the board: its place in the map, its picture, and the widgets that show it. A tile
// stays in its layer's list from creation until it is cleared in a triple, also while it sits in
// the tray (then `Picked` is true and its object hangs under the tray).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "game/levels/level_info.h"

namespace engine {
class Tween;
}

namespace tessaro::fields {
template <class C>
class FieldTable;
}

namespace tessaro {

class PlayController;
class GameLayer;

class TileItem : public engine::Component {
public:
    engine::Ref<tessaro::PlayController> PlayController;
    engine::Vector3 OrigilPosition;  // world position of the resting place on the board
    std::int32_t Id = 0;             // index in the layer's list at creation
    std::int32_t IconId = 0;         // tiles with equal pictures form triples
    engine::Ref<engine::Image> ImageIcon;
    engine::Ref<engine::Image> ImageTileBackground;
    engine::Ref<engine::Button> Button;
    // One picture set per theme, each indexed by IconId.
    std::vector<engine::Sprite> SpritesIcon, SpritesIcon2, SpritesIcon3, SpritesIcon4, SpritesIcon5, SpritesIcon6;
    std::vector<engine::Sprite> TileBackgrounds;  // the face per theme
    std::int32_t LayerId = 0;
    bool Picked = false;
    engine::Ref<engine::Image> ImageBlur;  // dims the tile while it is covered
    engine::Ref<engine::Image> ImageDepth;  // the thicker base of a tile with layers under it
    engine::Ref<tessaro::GameLayer> GameLayer;
    Vector3Int TilePosision;  // exactly as the map lists it, without the layer's offset

    void SetInfo(int id, int layer, int idIcon, tessaro::PlayController* playController,
                 tessaro::GameLayer* gameLayer);
    // Another picture from now on; the board's model follows.
    void SetIdIcon(int idIcon);
    // Shows the picture the model has given the tile already (the Refresh booster).
    void ShowPicture(int idIcon);
    void RefreshTheme();
    void SetPickable(bool isPickable);
    // Flies back to the resting place on the board (the Undo booster and the revive).
    void Undo();

    // --- how the tile moves (the view of a pick) ---
    // Leaves the board for the tray: stops the flight in or back where it is, returns to full
    // size (a stopped press effect would leave it shrunk) and takes no more presses, so a quick
    // tap on the tile below reaches that tile.
    void LeaveBoard();
    // A slide to a place in the tray's parent. The newest slide decides where the tile ends:
    // when it begins, every older one, running or still waiting for its delay, stops.
    void SlideTo(engine::Vector3 localPosition, float duration, float delay);
    // Turns over in place (a new picture after a reshuffle): narrows to an edge and opens again,
    // TURN_TIME in all, ending at full size.
    void TurnOver();
    static constexpr float TURN_TIME = 0.24f;

    // The picture set of a theme; null for a theme number that has none.
    const std::vector<engine::Sprite>* IconSetOfTheme(int theme) const;

    // The tile's number in its board's model (board order), given when the board is built.
    int boardIndex() const { return _boardIndex; }
    void SetBoardIndex(int index) { _boardIndex = index; }

    // Its widgets on its template's nodes (its own node and those below it).
    static const fields::FieldTable<TileItem>& Fields();
    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    void OnClick();
    void ShowIcon(const std::vector<engine::Sprite>& set);
    void StopMoving();
    void SetTouchable(bool touchable);
    void SupersedeSlidesBefore(const engine::Tween* newest);

    std::vector<std::weak_ptr<engine::Tween>> _slides;  // oldest first

    int _boardIndex = -1;
    engine::Vector3 _restingPlace;  // in its layer, where OrigilPosition lies
    int _pickableShown = -1;  // what SetPickable last showed; -1 before the first call
};

}  // namespace tessaro
