#include "game/board/win_fireworks.h"

#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace tessaro {

void WinFireworks::Start() {
    const auto sparks = object()->children();
    const float n = float(sparks.size());
    for (std::size_t i = 0; i < sparks.size(); ++i) {
        engine::SceneObject* spark = sparks[i];
        const float angle = 2 * std::numbers::pi_v<float> * float(i) / std::max(1.0f, n);
        const engine::Vector3 start = spark->localPosition();
        spark->SetLocalScale({0.2f, 0.2f, 1});
        engine::tween::LocalMove(spark, start + engine::Vector3{std::cos(angle), std::sin(angle), 0} * Radius, Duration)
            ->SetEase(engine::Ease::OutCubic);
        engine::tween::Scale(spark, engine::Vector3{1, 1, 1}, Duration * 0.4f)->SetEase(engine::Ease::OutBack);
        engine::tween::LocalRotate(spark, {0, 0, 180}, Duration, engine::RotateMode::FastBeyond360);
        if (auto* image = spark->GetComponent<engine::Image>()) {
            engine::Ref<engine::Image> ref(image);
            engine::tween::Float(image, [ref] { return ref ? ref->alpha() : 0.0f; },
                                 [ref](float a) { if (ref) ref->SetAlpha(a); }, 0, Duration * 0.5f)
                ->SetDelay(Duration * 0.5f);
        }
    }
    engine::Ref<engine::SceneObject> self(object());
    auto done = engine::tween::DelayedCall(LifeTime, [self] {
        if (self) engine::Destroy(self.get());
    });
    done->SetTarget(object());
}

void WinFireworks::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["Duration"] = Duration;
    out["LifeTime"] = LifeTime;
}

}  // namespace tessaro
