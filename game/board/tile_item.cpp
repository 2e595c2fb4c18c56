#include "game/board/tile_item.h"

#include <nlohmann/json.hpp>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "game/board/game_layer.h"
#include "game/board/play_controller.h"
#include "game/core/field_table.h"
#include "game/core/preference.h"
#include "game/effects/addition_button.h"

namespace tessaro {

void TileItem::Start() {
    if (Button) Button->onClick.AddListener([self = engine::Ref<TileItem>(this)] {
        if (self) self->OnClick();
    });
}

void TileItem::OnClick() {
    // A tap on a tile in the tray does nothing.
    if (Picked || !PlayController) return;
    PlayController->PickTile(this);
}

void TileItem::SetInfo(int id, int layer, int idIcon, tessaro::PlayController* playController,
                       tessaro::GameLayer* gameLayer) {
    Id = id;
    IconId = idIcon;
    LayerId = layer;
    // The theme-0 picture; the chosen theme follows when the game has been built.
    ShowIcon(SpritesIcon);
    OrigilPosition = object()->position();
    _restingPlace = object()->localPosition();
    PlayController = playController;
    Picked = false;
    SetPickable(true);
    GameLayer = gameLayer;
}

void TileItem::SetIdIcon(int idIcon) {
    ShowPicture(idIcon);
    if (PlayController) PlayController->PictureChanged(this);
}

void TileItem::ShowPicture(int idIcon) {
    IconId = idIcon;
    ShowIcon(SpritesIcon);
    RefreshTheme();
}

const std::vector<engine::Sprite>* TileItem::IconSetOfTheme(int theme) const {
    switch (theme) {
        case 0: return &SpritesIcon;
        case 1: return &SpritesIcon2;
        case 2: return &SpritesIcon3;
        case 3: return &SpritesIcon4;
        case 4: return &SpritesIcon5;
        case 5: return &SpritesIcon6;
        default: return nullptr;
    }
}

void TileItem::RefreshTheme() {
    const int theme = Preference::Instance().DataGame.CurrentTheme;
    if (ImageTileBackground && theme >= 0 && std::size_t(theme) < TileBackgrounds.size())
        ImageTileBackground->SetSprite(TileBackgrounds[std::size_t(theme)]);
    // Any other theme number leaves the picture as it is.
    if (const auto* set = IconSetOfTheme(theme)) ShowIcon(*set);
}

void TileItem::ShowIcon(const std::vector<engine::Sprite>& set) {
    if (ImageIcon && IconId >= 0 && std::size_t(IconId) < set.size()) ImageIcon->SetSprite(set[std::size_t(IconId)]);
}

void TileItem::SetPickable(bool isPickable) {
    // A check of the board changes few tiles: the widgets are touched only when it changes.
    if (_pickableShown == int(isPickable)) return;
    _pickableShown = int(isPickable);
    if (Button) Button->SetInteractable(isPickable);
    if (ImageBlur) ImageBlur->object()->SetActive(!isPickable);
}

void TileItem::Undo() {
    // A board tile again from this moment on.
    Picked = false;
    engine::SceneObject* o = object();
    StopMoving();
    engine::Ref<TileItem> self(this);
    engine::tween::Move(o, OrigilPosition, 0.25f)->OnComplete([self] {
        if (!self) return;
        // Exactly where it rested: the flight's last step goes through world space and may
        // land a rounding away, which the free-tile check would take for a tile still moving.
        self->object()->SetLocalPosition(self->_restingPlace);
        self->SetTouchable(true);
        if (self->PlayController) self->PlayController->CheckPickable();
        if (self->GameLayer) self->GameLayer->ResortTile();
    });
    // Drawn above the layer's other tiles until the landing puts it back in map order.
    if (GameLayer) o->SetParent(GameLayer->object(), true);
}

void TileItem::LeaveBoard() {
    StopMoving();
    object()->SetLocalEulerAngles({0, 0, 0});
}

void TileItem::StopMoving() {
    engine::SceneObject* o = object();
    engine::tween::Kill(o);
    _slides.clear();
    // Killing also stopped a press effect's grow-back; the tile ends at full size all the same.
    engine::tween::Scale(o, 1.0f, AdditionButton::EFFECT_TIME)->SetRealTime();
    // On its way (to the tray or back) the tile lets presses through to the tiles it passes.
    SetTouchable(false);
}

void TileItem::SetTouchable(bool touchable) {
    if (ImageTileBackground) ImageTileBackground->SetRaycastTarget(touchable);
}

void TileItem::TurnOver() {
    engine::Ref<engine::SceneObject> o(object());
    engine::tween::Scale(object(), engine::Vector3{0, 1, 1}, TURN_TIME / 2)
        ->SetEase(engine::Ease::InQuad)
        ->OnComplete([o] {
            if (o) engine::tween::Scale(o.get(), 1.0f, TURN_TIME / 2)->SetEase(engine::Ease::OutQuad);
        });
}

void TileItem::SlideTo(engine::Vector3 localPosition, float duration, float delay) {
    std::erase_if(_slides, [](const std::weak_ptr<engine::Tween>& w) {
        auto t = w.lock();
        return !t || !t->IsActive();
    });
    engine::TweenPtr slide = engine::tween::LocalMove(object(), localPosition, duration);
    slide->SetDelay(delay)->SetEase(engine::Ease::Linear);
    slide->OnStart([self = engine::Ref<TileItem>(this), newest = slide.get()] {
        if (self) self->SupersedeSlidesBefore(newest);
    });
    _slides.push_back(slide);
}

void TileItem::SupersedeSlidesBefore(const engine::Tween* newest) {
    for (auto it = _slides.begin(); it != _slides.end();) {
        auto t = it->lock();
        if (t.get() == newest) break;
        if (t) t->Kill();
        it = _slides.erase(it);
    }
}

const fields::FieldTable<TileItem>& TileItem::Fields() {
    static const auto table = fields::FieldTable<TileItem>()
        .Widget("ImageTileBackground", &TileItem::ImageTileBackground, "")
        .Widget("Button", &TileItem::Button, "")
        .Widget("ImageIcon", &TileItem::ImageIcon, "Icon")
        .Widget("ImageBlur", &TileItem::ImageBlur, "Blur")
        .Widget("ImageDepth", &TileItem::ImageDepth, "Depth");
    return table;
}

void TileItem::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    Fields().Describe(*this, out);
    out["Id"] = Id;
    out["IconId"] = IconId;
    out["LayerId"] = LayerId;
    out["Picked"] = Picked;
    out["pickable"] = Button && Button->interactable();
    out["TilePosision"] = {TilePosision.x, TilePosision.y, TilePosision.z};
    out["OrigilPosition"] = {OrigilPosition.x, OrigilPosition.y, OrigilPosition.z};
}

}  // namespace tessaro
