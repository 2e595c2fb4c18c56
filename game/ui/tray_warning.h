#pragma once
// The tray warns before it is full: when a pick leaves six tiles in it, its last free slot
// glows red once (up and back down in PULSE_SECONDS). The tray is watched every frame, as the
// play screen reads the board.
#include <cstddef>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

namespace tessaro::fields {
template <class C>
class FieldTable;
}

namespace tessaro {

class PlayController;

class TrayWarning : public engine::Component {
public:
    static constexpr std::size_t WARN_AT = 6;
    static constexpr float PULSE_SECONDS = 0.5f;
    static constexpr float PULSE_ALPHA = 0.85f;

    engine::Ref<tessaro::PlayController> PlayController;
    engine::Ref<engine::Image> ImageWarning;  // over the last slot, clear at rest

    int pulses() const { return _pulses; }
    // Its image, below the Play stage's root.
    static const fields::FieldTable<TrayWarning>& Fields();
    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;

private:
    void Pulse();
    std::size_t _lastCount = 0;
    int _pulses = 0;
};

}  // namespace tessaro
