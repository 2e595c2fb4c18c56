#include "game/board/game_layer.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "game/board/play_controller.h"
#include "game/board/tile_item.h"

namespace tessaro {
namespace {

constexpr float ENTRANCE_DELAY = 0.1f;
constexpr float FIRST_TILE_FLIGHT = 0.5f;
constexpr float FLIGHT_BASE = 0.3f;
constexpr float FLIGHT_SPREAD = 0.2f;
constexpr float LANDED_MARGIN = 0.05f;

// Board order: x ascending, then y descending.
bool InMapOrder(const Vector3Int& a, const Vector3Int& b) {
    if (a.x != b.x) return a.x < b.x;
    return a.y > b.y;
}

}  // namespace

engine::Vector3 GameLayer::RestingPlace(Vector3Int tilePosition, Vector3Int layerPosition) const {
    const BoardPoint rest = tessaro::RestingPlace(tilePosition, layerPosition);
    return {rest.x, rest.y, 0};
}

void GameLayer::SetTiles(const LayerInfo& layerInfo, tessaro::PlayController* playController,
                         const std::vector<std::int32_t>& listTiles) {
    Id = layerInfo.LayerId;
    for (std::size_t id = 0; id < layerInfo.TilePosition.size(); ++id) {
        if (id >= listTiles.size()) {
            // The dealing gives one picture per position; a short list leaves the rest unbuilt.
            engine::Log::Error("layer {}: {} pictures for {} tiles", Id, listTiles.size(),
                               layerInfo.TilePosition.size());
            break;
        }
        TileItem* tile = CreateTile(layerInfo, id, listTiles[id], playController);
        if (!tile) return;
        FlyIn(tile, tile->object()->localPosition(), playController);
        ListTile.emplace_back(tile);
    }
    // The landing of the layer's first tile rechecks the free tiles; a tap (or Help) that takes
    // that tile in flight stops its tweens, and with them that check. So the layer checks once
    // more, on its own clock, just after every tile has landed.
    engine::Ref<tessaro::PlayController> controller(playController);
    engine::tween::DelayedCall(object(), ENTRANCE_DELAY + FIRST_TILE_FLIGHT + LANDED_MARGIN, [controller] {
        if (controller) controller->CheckPickable();
    });
}

std::vector<TileItem*> GameLayer::PlaceTiles(const LayerInfo& layerInfo, tessaro::PlayController* playController,
                                             const std::vector<std::optional<std::int32_t>>& pictures) {
    Id = layerInfo.LayerId;
    std::vector<TileItem*> placed(layerInfo.TilePosition.size(), nullptr);
    for (std::size_t id = 0; id < layerInfo.TilePosition.size() && id < pictures.size(); ++id) {
        if (!pictures[id]) continue;
        TileItem* tile = CreateTile(layerInfo, id, *pictures[id], playController);
        if (!tile) break;
        placed[id] = tile;
        ListTile.emplace_back(tile);
    }
    return placed;
}

TileItem* GameLayer::CreateTile(const LayerInfo& layerInfo, std::size_t id, std::int32_t picture,
                                tessaro::PlayController* playController) {
    const Vector3Int position = layerInfo.TilePosition[id];
    engine::SceneObject* o = engine::Resources::Instantiate(GoGameTile, object());
    TileItem* tile = o ? o->GetComponent<TileItem>() : nullptr;
    if (!tile) {
        engine::Log::Error("{}: the tile template has no TileItem", GoGameTile);
        if (o) engine::Destroy(o);
        return nullptr;
    }
    o->SetAsLastSibling();
    // Unique names give every tile its own path in the driver's tree.
    o->SetName("Tile" + std::to_string(Id) + "_" + std::to_string(id));
    tile->TilePosision = position;
    o->SetLocalPosition(RestingPlace(position, layerInfo.LayerPosition));
    tile->SetInfo(int(id), layerInfo.LayerId, picture, playController, this);
    return tile;
}

void GameLayer::FlyIn(TileItem* tile, engine::Vector3 restingPlace, tessaro::PlayController* playController) {
    const float r = engine::Random::Range(0.0f, FLIGHT_SPREAD);
    const float d = tile->Id == 0 ? FIRST_TILE_FLIGHT : r + FLIGHT_BASE;
    engine::SceneObject* o = tile->object();
    o->SetLocalPosition({0, 0, 0});
    o->SetLocalEulerAngles({0, 0, 0});
    // The move is made first so that it has finished when the turn's completion looks at the board.
    engine::tween::LocalMove(o, restingPlace, d)->SetDelay(ENTRANCE_DELAY)->SetEase(engine::Ease::Linear);
    engine::Ref<engine::SceneObject> ref(o);
    engine::Ref<tessaro::PlayController> controller(playController);
    const bool first = tile->Id == 0;
    engine::tween::LocalRotate(o, {0, 0, 360}, d, engine::RotateMode::FastBeyond360)
        ->SetDelay(ENTRANCE_DELAY)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([ref, controller, first] {
            if (ref) ref->SetLocalEulerAngles({0, 0, 0});
            // The first tile of a layer flies longest: the layer has come to rest. Tiles that
            // land in this same frame may not have taken their last step yet, so the check is
            // made again once every tween of the frame has run.
            if (first && controller) {
                controller->CheckPickable();
                controller->CheckPickableAtEndOfFrame();
            }
        });
}

void GameLayer::ResortTile() {
    std::vector<Vector3Int> positions;
    for (const auto& t : ListTile)
        if (t && !t->Picked) positions.push_back(t->TilePosision);
    std::stable_sort(positions.begin(), positions.end(), InMapOrder);
    for (const auto& p : positions) {
        for (const auto& t : ListTile) {
            if (t && !t->Picked && t->TilePosision == p) {
                t->object()->SetAsLastSibling();
                break;
            }
        }
    }
}

void GameLayer::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["Id"] = Id;
    out["tiles"] = ListTile.size();
}

}  // namespace tessaro
