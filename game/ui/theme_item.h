#pragma once
// One entry of the theme dialog: the theme's preview card (its button), the lock over a theme
// not yet owned and the mark of the chosen theme.
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace tessaro::fields {
template <class C>
class FieldTable;
}

namespace tessaro {

class DataGame;

class ThemeItem : public engine::Component {
public:
    // Shown over a theme not yet owned; visible as laid out, hidden once the theme is owned.
    engine::Ref<engine::SceneObject> GoLock;
    // Chooses the theme (bound by the theme dialog).
    engine::Ref<engine::Button> Button;
    // The mark of the chosen theme.
    engine::Ref<engine::SceneObject> GoSelect;

    // Shows the entry of theme id as the saved record has it.
    void SetInfo(std::int32_t id);

    // Whether the record owns theme id; a theme the record has no flag for is not owned.
    static bool IsOwned(const DataGame& data, std::int32_t id);

    // Its fields and their nodes below its own node.
    static const fields::FieldTable<ThemeItem>& Fields();
    void Describe(nlohmann::json& out) const override;
};

}  // namespace tessaro
