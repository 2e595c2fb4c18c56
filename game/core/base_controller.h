#pragma once
// Base of the game's controller components: reaches the root controller and offers a few shared
// operations (objects from templates, image widgets, counting number texts).
//
// Note for subclasses: inside a BaseController, `GameController()` is this accessor, while
// `GameController::AdsController` still names the root controller's static slot (a name before
// `::` is looked up as a class), so both read naturally.
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tessaro {

class GameController;

class BaseController : public engine::Component {
public:
    // The root controller, looked up like GameController::Instance() but cached separately.
    static tessaro::GameController* GameController();

    // A fresh copy of the template at the resource path, at the top level of the stage; null
    // (and a log line) when no such template exists.
    static engine::SceneObject* InstantiateTemplate(const std::string& path);
    // The same, returning the copy's component of type T (null when it has none).
    template <class T>
    T* InstantiateTemplate(const std::string& path) const {
        engine::SceneObject* copy = InstantiateTemplate(path);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    // An image widget on a new object under parent (local coordinates kept), showing the picture
    // at its native size with scale 1.
    engine::Image* CreateImage(const std::string& path, engine::SceneObject* parent) const;
    engine::Image* CreateImage(const engine::Sprite& sprite, engine::SceneObject* parent) const;

    // Counts text from `from` to `to` over `time` seconds of real time after `timeDelay`,
    // writing a clock text (TweenTime) or the number followed by `pre` (TweenNumber).
    static void TweenTime(int from, int to, engine::Text* text, float time, float timeDelay);
    static void TweenNumber(int from, int to, engine::Text* text, float time, const std::string& pre,
                            float timeDelay);

private:
    static engine::Ref<tessaro::GameController> _gameController;
};

}  // namespace tessaro
