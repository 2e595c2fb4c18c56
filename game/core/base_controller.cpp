/*
 * Gives controllers a cached way to the root controller and builds images and counting texts for
 * them. The lookup walks the stage's root objects only while the cache is empty. Both CreateImage
 * forms end in the sprite one, and both counting methods share CountText, differing just in how
 * they turn a number into text.
 */
#include "game/core/base_controller.h"

#include <memory>

#include "engine/runtime/engine.h"
#include "engine/resources/resources.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/format_util.h"
#include "game/core/game_controller.h"

namespace tessaro {

engine::Ref<tessaro::GameController> BaseController::_gameController;

tessaro::GameController* BaseController::GameController() {
    // The first match in root order wins. A search that finds nothing leaves the cache empty, so
    // the next call searches again and the result may be null.
    if (!_gameController) {
        for (engine::SceneObject* root : engine::Engine::Current().world().roots()) {
            if (auto* found = root->GetComponentInChildren<tessaro::GameController>(false)) {
                _gameController = found;
                break;
            }
        }
    }
    return _gameController.get();
}

engine::SceneObject* BaseController::InstantiateTemplate(const std::string& path) {
    return engine::Resources::Instantiate(path, nullptr);
}

engine::Image* BaseController::CreateImage(const std::string& path, engine::SceneObject* parent) const {
    return CreateImage(engine::LoadSprite(path), parent);
}

engine::Image* BaseController::CreateImage(const engine::Sprite& sprite, engine::SceneObject* parent) const {
    // The object is named after the last part of the path: "Icons/star" gives "star". Without a
    // slash, find_last_of returns npos, and npos + 1 wraps to 0, which keeps the whole path.
    std::string name = sprite ? sprite->path.substr(sprite->path.find_last_of('/') + 1) : "Image";
    engine::SceneObject* node = engine::SceneObject::Create(name, parent);
    engine::RectTransform::Ensure(node);
    auto* image = node->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetNativeSize();
    node->SetLocalScale(engine::Vector3::one());
    return image;
}

namespace {

// A linear whole-number count on real time; `write` renders each value into the text.
void CountText(int from, int to, engine::Text* text, float time, float timeDelay,
               std::function<std::string(int)> write) {
    if (!text) return;
    // The running value lives on the heap, shared by getter and setter, because the tween goes on
    // after this function returns. The count never reads the number back from the text.
    auto value = std::make_shared<int>(from);
    engine::Ref<engine::Text> target(text);
    engine::tween::Int(
        text, [value] { return *value; },
        [value, target, write](int v) {
            *value = v;
            if (target) target->SetText(write(v));
        },
        to, time)
        ->SetEase(engine::Ease::Linear)
        ->SetRealTime()
        ->SetDelay(timeDelay);
}

}  // namespace

void BaseController::TweenTime(int from, int to, engine::Text* text, float time, float timeDelay) {
    CountText(from, to, text, time, timeDelay, [](int v) { return FormatUtil::FormatTime(v, false); });
}

void BaseController::TweenNumber(int from, int to, engine::Text* text, float time, const std::string& pre,
                                 float timeDelay) {
    // The suffix is captured by value, since the caller's string may be gone when the count runs.
    CountText(from, to, text, time, timeDelay, [pre](int v) { return std::to_string(v) + pre; });
}

}  // namespace tessaro
