/*
 * Plays the win effect once: Start sets up all the animation in one go, and tweens carry it from
 * there. Burst, ring and sparkles run independently, so a missing image or an empty frame list
 * drops just its own part. Callbacks that run later hold checked references, because the component
 * or its images may be gone by then.
 */
#include "game/board/win_fireworks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/tween/tween.h"
#include "game/core/field_table.h"

namespace tessaro {
namespace {

void FadeOut(engine::Image* image, float duration, float delay) {
    // A fade that outlives its image reads 0 and writes nothing.
    engine::Ref<engine::Image> ref(image);
    engine::tween::Float(image, [ref] { return ref ? ref->alpha() : 0.0f; },
                         [ref](float a) { if (ref) ref->SetAlpha(a); }, 0, duration)
        ->SetDelay(delay);
}

}  // namespace

void WinFireworks::Start() {
    engine::Ref<WinFireworks> self(this);
    if (ImageBurst && !SpritesBurst.empty()) {
        ShowFrame(0);
        auto frames = engine::tween::NewSequence();
        // Frame 0 is already showing, so frame f is due f * FrameTime after the start: at 0.06 s a
        // frame, frame 5 appears at 0.3 s.
        for (std::size_t f = 1; f < SpritesBurst.size(); ++f)
            frames->InsertCallback(FrameTime * float(f), [self, f] { if (self) self->ShowFrame(f); });
        frames->SetTarget(object());
    }
    if (ImageRing) {
        engine::SceneObject* ring = ImageRing->object();
        ring->SetLocalScale({0.2f, 0.2f, 1});
        engine::tween::Scale(ring, engine::Vector3{1.6f, 1.6f, 1}, 0.5f)->SetEase(engine::Ease::OutCubic);
        // Waiting 0.15 s and lasting 0.35 s, the fade ends at 0.5 s, together with the widening.
        FadeOut(ImageRing.get(), 0.35f, 0.15f);
    }
    const float n = float(std::max<std::size_t>(1, Sparkles.size()));
    for (std::size_t i = 0; i < Sparkles.size(); ++i) {
        engine::SceneObject* spark = Sparkles[i].get();
        if (!spark) continue;
        // Even spacing, turned by a quarter step: four sparkles fly at 22.5, 112.5, 202.5 and
        // 292.5 degrees. A null entry still counts in n, so it leaves a gap in the circle.
        const float angle = 2 * std::numbers::pi_v<float> * (float(i) + 0.25f) / n;
        const engine::Vector3 from = spark->localPosition();
        spark->SetLocalScale({0.3f, 0.3f, 1});
        engine::tween::LocalMove(spark, from + engine::Vector3{std::cos(angle), std::sin(angle), 0} * SparkleDistance,
                                 0.6f)
            ->SetEase(engine::Ease::OutCubic);
        engine::tween::Scale(spark, engine::Vector3{1, 1, 1}, 0.25f)->SetEase(engine::Ease::OutBack);
        engine::tween::LocalRotate(spark, {0, 0, 180}, 0.6f, engine::RotateMode::FastBeyond360);
        // Fading ends at 0.65 s, just after the flight's 0.6 s and within the default LifeTime of
        // 0.9 s.
        if (auto* image = spark->GetComponent<engine::Image>()) FadeOut(image, 0.3f, 0.35f);
    }
}

void WinFireworks::ShowFrame(std::size_t frame) {
    if (ImageBurst && frame < SpritesBurst.size()) ImageBurst->SetSprite(SpritesBurst[frame]);
}

const fields::FieldTable<WinFireworks>& WinFireworks::Fields() {
    static const auto table = fields::FieldTable<WinFireworks>()
        .Widget("ImageBurst", &WinFireworks::ImageBurst, "Burst")
        .Widget("ImageRing", &WinFireworks::ImageRing, "Ring");
    return table;
}

void WinFireworks::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    Fields().Describe(*this, out);
    out["frames"] = SpritesBurst.size();
    out["LifeTime"] = LifeTime;
}

}  // namespace tessaro
