/*
 * Builds the board's objects from layouts and registers the builders under the layout paths, so
 * one string names both the file and the template. Tiles take their pictures from one TileArt,
 * created on first use; PrepareBoardTemplates forces that creation early. A builder returns null
 * when its layout does not load.
 */
#include "game/stages/play_stage_templates.h"

#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/sprite.h"
#include "game/board/game_layer.h"
#include "game/board/tile_item.h"
#include "game/core/field_table.h"
#include "game/board/win_fireworks.h"
#include "game/core/auto_destroy.h"
#include "game/core/theme_art.h"
#include "game/effects/decorate.h"
#include "game/stages/node_lookup.h"

namespace tessaro::play_templates {
namespace {

// Picture i of the theme goes to index i, so the order of the set follows theme_art's numbering.
std::vector<engine::Sprite> IconSet(int theme) {
    std::vector<engine::Sprite> set;
    set.reserve(PICTURES_PER_THEME);
    for (int i = 0; i < PICTURES_PER_THEME; ++i)
        set.push_back(engine::LoadSprite(theme_art::Icon(theme, i)));
    return set;
}

// The picture sets are loaded once and shared by every tile.
struct TileArt {
    // Indexed by theme, then by picture; faces has one sprite per theme in the same order.
    std::vector<engine::Sprite> icons[THEME_COUNT];
    std::vector<engine::Sprite> faces;

    TileArt() {
        for (int t = 0; t < THEME_COUNT; ++t) {
            icons[t] = IconSet(t);
            faces.push_back(engine::LoadSprite(theme_art::Face(t)));
        }
    }
};

// The local static is built on the first call and kept until the program ends; later calls return
// the same object.
const TileArt& Art() {
    static const TileArt art;
    return art;
}

engine::SceneObject* BuildTile(engine::SceneObject* parent) {
    engine::SceneObject* root = engine::LoadLayout(GAME_TILE, parent);
    if (!root) return nullptr;
    auto* tile = root->AddComponent<TileItem>();
    TileItem::Fields().Wire(*tile);
    const TileArt& art = Art();
    // The fields count from one and the first has no number: theme 0 goes to SpritesIcon, theme 5
    // to SpritesIcon6. The six lines need THEME_COUNT to be at least 6, and a further theme would
    // need a further field and line here.
    tile->SpritesIcon = art.icons[0];
    tile->SpritesIcon2 = art.icons[1];
    tile->SpritesIcon3 = art.icons[2];
    tile->SpritesIcon4 = art.icons[3];
    tile->SpritesIcon5 = art.icons[4];
    tile->SpritesIcon6 = art.icons[5];
    tile->TileBackgrounds = art.faces;
    return root;
}

engine::SceneObject* BuildLayer(engine::SceneObject* parent) {
    engine::SceneObject* root = engine::LoadLayout(GAME_LAYER, parent);
    if (!root) return nullptr;
    // The layer gets the template's path, not a tile, so GAME_TILE must be registered under that
    // same string.
    root->AddComponent<GameLayer>()->GoGameTile = GAME_TILE;
    return root;
}

engine::SceneObject* BuildWinEffect(engine::SceneObject* parent) {
    engine::SceneObject* root = engine::LoadLayout(WIN_EFFECT, parent);
    if (!root) return nullptr;
    auto* effect = root->AddComponent<WinFireworks>();
    WinFireworks::Fields().Wire(*effect);
    // Loads Burst0 to Burst7 in playing order; BURST_FRAMES must match the number of picture
    // files.
    for (int f = 0; f < BURST_FRAMES; ++f)
        effect->SpritesBurst.push_back(engine::LoadSprite("Sprites/Effects/Burst" + std::to_string(f)));
    // Only direct children whose name begins with "Sparkle" are collected; rfind with position 0
    // is a prefix test, so "BigSparkle" would not match.
    for (engine::SceneObject* child : root->children())
        if (child->name().rfind("Sparkle", 0) == 0) effect->Sparkles.emplace_back(child);
    // Read after Wire, so that the object's removal time follows the LifeTime the effect has by
    // then.
    root->AddComponent<AutoDestroy>()->DestructionTime = effect->LifeTime;
    return root;
}

}  // namespace

// The results are dropped on purpose: the calls are made for what they leave behind, the static
// art and the cached layouts.
void PrepareBoardTemplates() {
    Art();
    // Listing a layout's pictures reads and checks the file into the layout cache.
    engine::LayoutPictures(GAME_TILE);
    engine::LayoutPictures(GAME_LAYER);
}

void RegisterBoardTemplates() {
    // Only the tile's builder is wrapped by DecoratedTemplate; layers and win effects are
    // registered as they are.
    engine::Resources::RegisterTemplate(GAME_TILE, DecoratedTemplate(BuildTile));
    engine::Resources::RegisterTemplate(GAME_LAYER, BuildLayer);
    engine::Resources::RegisterTemplate(WIN_EFFECT, BuildWinEffect);
}

}  // namespace tessaro::play_templates
