// One frame of the engine loop on a populated scene: 10,000 objects, each with an updating
// component, and 1,000 tweens running. Target: well under 1 ms a frame on one core.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/runtime/engine.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace {

using namespace engine;

// Stands for a typical game component: reads its transform, keeps a little state.
class Drifter : public Component {
public:
    float phase = 0;

protected:
    void Update() override {
        phase += 0.01f;
        if (phase > 1) phase -= 1;
    }
};

Routine Blink(SceneObject* o) {
    for (;;) {
        co_await Seconds{0.25};
        o->SetLocalScale(o->localScale().x > 1 ? Vector3::one() : Vector3{1.1f, 1.1f, 1});
    }
}

// 100 boards of 100 tiles: a two-level tree like the play screen's layers and tiles.
void Populate(int objects, int tweens, int routines) {
    const int perGroup = 100;
    SceneObject* group = nullptr;
    for (int i = 0; i < objects; ++i) {
        if (i % perGroup == 0) group = SceneObject::Create("Layer" + std::to_string(i / perGroup));
        auto* o = SceneObject::Create("Tile", group);
        o->SetLocalPosition({float(i % perGroup) * 116, float(i / perGroup) * 116, 0});
        auto* d = o->AddComponent<Drifter>();
        if (i < tweens) {
            tween::LocalMove(o, o->localPosition() + Vector3{50, 50, 0}, 0.5f + 0.001f * i)
                ->SetLoops(-1, LoopType::Yoyo)
                ->SetEase(Ease::OutQuad);
        }
        if (i < routines) d->StartCoroutine(Blink(o));
    }
}

void BM_EngineFrame(benchmark::State& state) {
    Engine eng;
    Populate(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    eng.RunFrames(3);  // past the start pass
    for (auto _ : state) eng.Frame(1.0 / 60);
    state.counters["objects"] = double(state.range(0));
    state.counters["tweens"] = double(eng.tweens().count());
}
BENCHMARK(BM_EngineFrame)
    ->ArgNames({"objects", "tweens", "routines"})
    ->Args({10000, 1000, 0})
    ->Args({10000, 1000, 100})
    ->Args({10000, 0, 0})
    ->Unit(benchmark::kMicrosecond);

// Templates coming and going: 50 objects made and 50 destroyed every frame on the big scene.
void BM_EngineFrameWithChurn(benchmark::State& state) {
    Engine eng;
    Populate(10000, 1000, 0);
    eng.RunFrames(3);
    std::vector<SceneObject*> live;
    for (auto _ : state) {
        for (auto* o : live) Destroy(o);
        live.clear();
        for (int i = 0; i < 50; ++i) {
            auto* o = SceneObject::Create("Fx");
            o->AddComponent<Drifter>();
            tween::Scale(o, 2, 0.3f);
            live.push_back(o);
        }
        eng.Frame(1.0 / 60);
    }
}
BENCHMARK(BM_EngineFrameWithChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
