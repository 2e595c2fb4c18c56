/*
 * Watches how many picked tiles there are and fades a warning image in and out when the count
 * climbs to WARN_AT. Update keeps the previous frame's count so that Pulse runs on the climb
 * alone, and Start first clears the image's alpha so nothing shows until then. A missing
 * controller counts as zero tiles.
 */
#include "game/ui/tray_warning.h"

#include <nlohmann/json.hpp>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "game/board/play_controller.h"
#include "game/core/field_table.h"

namespace tessaro {

void TrayWarning::Start() {
    if (ImageWarning) {
        engine::Color c = ImageWarning->color();
        c.a = 0;
        ImageWarning->SetColor(c);
    }
}

void TrayWarning::Update() {
    const std::size_t count = PlayController ? PlayController->ListPickTiles.size() : 0;
    // Going from 5 to 6 pulses; staying at 6, dropping from 7 to 6 or jumping from 5 to 7 does
    // not.
    if (count == WARN_AT && _lastCount < WARN_AT) Pulse();
    _lastCount = count;
}

void TrayWarning::Pulse() {
    // Counted before the image check, so Describe reports pulses even with no image wired.
    ++_pulses;
    engine::Image* image = ImageWarning.get();
    if (!image) return;
    // Ends a fade still running on this image, or two tweens would write its alpha at once.
    engine::tween::Kill(image);
    engine::Ref<engine::Image> ref(image);
    auto alpha = [ref] { return ref ? ref->color().a : 0.0f; };
    auto setAlpha = [ref](float a) {
        if (!ref) return;
        engine::Color c = ref->color();
        c.a = a;
        ref->SetColor(c);
    };
    // Rises from the current alpha to 0.85 in 0.25 s; completion starts the equal fall to 0.
    engine::tween::Float(image, alpha, setAlpha, PULSE_ALPHA, PULSE_SECONDS / 2)
        ->SetEase(engine::Ease::OutQuad)
        ->OnComplete([image = ref, alpha, setAlpha] {
            if (image)
                engine::tween::Float(image.get(), alpha, setAlpha, 0.0f, PULSE_SECONDS / 2)->SetEase(engine::Ease::InQuad);
        });
}

const fields::FieldTable<TrayWarning>& TrayWarning::Fields() {
    static const auto table = fields::FieldTable<TrayWarning>()
        .Widget("ImageWarning", &TrayWarning::ImageWarning, "Hud/TrayArea/SlotWarning");
    return table;
}

void TrayWarning::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    Fields().Describe(*this, out);
    out["pulses"] = _pulses;
    out["alpha"] = ImageWarning ? ImageWarning->color().a : 0.0f;
}

}  // namespace tessaro
