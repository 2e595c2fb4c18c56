#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "game/effects/decorate.h"

namespace tessaro {
namespace {

constexpr const char* GLINT_SPRITE = "Sprites/Effects/Glint";
constexpr float GLINT_ASPECT = 0.5f;  // the streak's width per unit of height (90 x 180 pixels)

}  // namespace

FlashEfffect* AddGlint(engine::SceneObject* button) {
    if (!button) return nullptr;
    auto* face = button->GetComponent<engine::Image>();
    auto* rect = engine::RectTransform::Of(button);
    if (!face || !rect) {
        engine::Log::Error("AddGlint: '{}' has no image to sweep", button->Path());
        return nullptr;
    }
    if (auto* existing = button->GetComponent<FlashEfffect>()) return existing;
    // The sweep runs from past one side to past the other: only the part over the button shows.
    if (!button->GetComponent<engine::RectMask>()) button->AddComponent<engine::RectMask>();
    engine::SceneObject* glint = engine::SceneObject::Create("Glint", button);
    glint->SetAsFirstSibling();  // above the face, below the label
    const float height = rect->size().y;
    engine::RectTransform::Ensure(glint)->SetSizeDelta({height * GLINT_ASPECT, height});
    auto* streak = glint->AddComponent<engine::Image>();
    streak->SetSprite(engine::LoadSprite(GLINT_SPRITE));
    streak->SetRaycastTarget(false);
    auto* flash = button->AddComponent<FlashEfffect>();
    flash->BaseImage = face;
    flash->Flash = streak;
    return flash;
}

}  // namespace tessaro
