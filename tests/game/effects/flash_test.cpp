#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/effects/flash_efffect.h"

using engine::SceneObject;

namespace {

struct FlashTest : ::testing::Test {
    engine::Engine eng;
    SceneObject* base = SceneObject::Create("ButtonNext");
    engine::RectTransform* baseRect = base->AddComponent<engine::RectTransform>();
    SceneObject* glint = SceneObject::Create("Glint", base);
    tessaro::FlashEfffect* flash = nullptr;

    void SetUp() override {
        baseRect->SetSizeDelta({300, 120});
        glint->AddComponent<engine::RectTransform>();
        flash = base->AddComponent<tessaro::FlashEfffect>();
        flash->BaseImage = base->AddComponent<engine::Image>();
        flash->Flash = glint->AddComponent<engine::Image>();
    }
    float x() const { return glint->localPosition().x; }
};

}  // namespace

TEST_F(FlashTest, SweepsFromPastOneSideToTheOther) {
    eng.RunFrames(1);
    EXPECT_FLOAT_EQ(x(), 320);
    eng.Advance(1.4);
    EXPECT_FLOAT_EQ(x(), 320);  // waiting out its delay
    eng.Advance(0.85);           // half-way through the 1.5 s sweep
    EXPECT_NEAR(x(), 10, 12);
    eng.Advance(0.75);
    EXPECT_NEAR(x(), 320, 6);  // the next sweep starts over
}

TEST_F(FlashTest, WidthIsMeasuredAfreshEverySweep) {
    eng.RunFrames(1);
    eng.Advance(2.0);
    baseRect->SetSizeDelta({500, 120});  // mid-sweep: this sweep still ends at -300
    eng.Advance(1.05);  // the next sweep waits at the new width + 20
    EXPECT_FLOAT_EQ(x(), 520);
    eng.Advance(2.9);
    EXPECT_NEAR(x(), -500, 25);
}

TEST_F(FlashTest, EndsWithItsWidget) {
    eng.RunFrames(1);
    ASSERT_EQ(eng.tweens().count(), 1u) << "the sweep runs";
    engine::Destroy(base);
    eng.Advance(5);  // no sweep may touch the destroyed glint (ASan)
    EXPECT_EQ(eng.tweens().count(), 0u) << "no sweep runs on, or starts again, without its widget";
}
