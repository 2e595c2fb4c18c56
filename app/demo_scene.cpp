// The program's own test scene: a canvas with a title, a picture and a few shapes, shown while
// the game has not registered its stages yet.
#include "app/game_entry.h"
#include "engine/runtime/engine.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/stage/stages.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace tessaro {
namespace {

// Creates a named child and gives it a RectTransform before anything else, so callers can add
// graphics or fetch the rectangle at once. Nothing here draws; an object stays invisible until its
// caller adds an Image or a Text.
engine::SceneObject* Node(const char* name, engine::SceneObject* parent, engine::Vector2 position,
                          engine::Vector2 size) {
    auto* o = engine::SceneObject::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return o;
}

// Runs when the stage is loaded, not when it is registered. The canvas object is made first
// because each later node hangs from it.
void BuildDemo() {
    using namespace engine;
    auto* canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetMatchWidthOrHeight(0.5f);
    canvasObject->AddComponent<Canvas>();

    auto* background = Node("Background", canvasObject, {0, 0}, {0, 0});
    auto* bgRect = RectTransform::Of(background);
    bgRect->SetAnchors({0, 0}, {1, 1});
    // Set again after the anchors, so the final size delta is zero whatever the anchor change did
    // to it, and the background adds nothing to the area stretched from corner to corner.
    bgRect->SetSizeDelta({0, 0});
    background->AddComponent<Image>()->SetColor(Color::Hex(0x2b6cb0));

    auto* title = Node("TextTitle", canvasObject, {0, 600}, {900, 200});
    auto* text = title->AddComponent<Text>();
    text->SetText("Tessaro");
    text->SetFontSize(140);
    text->SetOutline(4, Color::Hex(0x1a365d));

    auto* picture = Node("ImageTile", canvasObject, {0, 0}, {348, 348});
    auto* image = picture->AddComponent<Image>();
    // The app icon once the art is in; a plain tile until then.
    if (Resources::Find("Sprites/Icon/AppIcon", {".png"}))
        image->SetSprite(LoadSprite("Sprites/Icon/AppIcon"));
    else
        image->SetColor(Color::Hex(0xf6e05e));
    picture->SetLocalEulerAngles({0, 0, 12});

    auto* veil = Node("ImageVeil", canvasObject, {0, -450}, {700, 160});
    veil->AddComponent<Image>()->SetColor(Color::Hex(0xffffff, 0.5f));

    // Same position and size as the veil, so the hint reads as dark text on the half-transparent
    // white panel. Move or resize both together.
    auto* hint = Node("TextHint", canvasObject, {0, -450}, {700, 160});
    auto* hintText = hint->AddComponent<Text>();
    hintText->SetText("the game is not registered yet");
    hintText->SetFontSize(40);
    hintText->SetColor(Color::Hex(0x1a202c));
}

}  // namespace

// Only hands over the builder; the launch settings are unused. The name must be the one StartGame
// loads.
void RegisterDemoScene(engine::Engine& engine, const GameLaunch&) { engine.stages().Register(FIRST_STAGE, BuildDemo); }

}  // namespace tessaro
