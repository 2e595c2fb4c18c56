// The record in a real window at rest (SDL's dummy video driver, real time): a change made
// within a second of the last save is written when the second ends, though nothing moves, no
// input comes and no frame is drawn in between.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/backend/sdl/window_backend.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_controller.h"
#include "game/core/preference.h"

namespace {

using Clock = std::chrono::steady_clock;

// Notes when each write of the record came, in real time.
class TimedStore final : public engine::PreferenceStore {
public:
    explicit TimedStore(std::vector<Clock::time_point>* writes) : writes_(writes) {}
    bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        return inner_.GetString(key, fallback);
    }
    void SetString(const std::string& key, const std::string& value) override {
        writes_->push_back(Clock::now());
        inner_.SetString(key, value);
    }
    void DeleteKey(const std::string& key) override { inner_.DeleteKey(key); }
    std::map<std::string, std::string> All() const override { return inner_.All(); }

private:
    engine::MemoryPreferenceStore inner_;
    std::vector<Clock::time_point>* writes_;
};

TEST(SavesAtRest, ChangeWithinTheSecondIsWrittenWhenItEndsWithNoFrameAskedFor) {
    tessaro::Preference::ResetForTests();
    std::vector<Clock::time_point> writes;
    engine::Engine engine;
    engine.SetPrefs(std::make_unique<TimedStore>(&writes));
    engine::WindowOptions options;
    options.width = 540;
    options.height = 960;
    options.maxSeconds = 2.0;
    std::string error;
    auto window = engine::WindowBackend::Open(engine, options, &error);
    if (!window) GTEST_SKIP() << "no window on this machine: " << error;

    auto* root = engine::SceneObject::Create("Root");
    root->AddComponent<tessaro::GameController>();
    auto* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::Canvas>();
    auto* box = engine::SceneObject::Create("Box", canvas);
    box->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
    box->AddComponent<engine::Image>();
    tessaro::Preference::Instance();  // the first run's save
    ASSERT_EQ(writes.size(), 1u);
    const auto start = writes.front();
    // A booster spent a quarter of a second later, at the end of a short move; then all rests.
    engine::tween::LocalMove(box, {100, 0, 0}, 0.25f)->OnComplete([] {
        tessaro::Preference::Instance().DataGame.NumUndo = 4;
    });
    window->Run();

    ASSERT_EQ(writes.size(), 3u) << "the first run's save, the change's, the quit's";
    const double after = std::chrono::duration<double>(writes[1] - start).count();
    EXPECT_GE(after, tessaro::Preference::MIN_SECONDS_BETWEEN_SAVES - 0.05);
    EXPECT_LE(after, 1.5) << "written " << after << " s after the first save";
    EXPECT_LE(engine.time().frameCount, 60) << "and the rest around it was slept through";
    tessaro::Preference::ResetForTests();
}

}  // namespace
