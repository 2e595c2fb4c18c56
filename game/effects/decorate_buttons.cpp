/*
 * Walks the buttons under a root and equips those still lacking the component; the template
 * wrapper runs the same walk on each copy it builds.
 */
#include "game/effects/decorate.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace tessaro {

int DecorateButtons(engine::SceneObject* root, EFFECT_TYPE effect) {
    if (!root) return 0;
    int added = 0;
    for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true)) {
        engine::SceneObject* node = button->object();
        // A button equipped earlier keeps its EffectType, whatever effect is passed now.
        if (node->GetComponent<AdditionButton>()) continue;
        node->AddComponent<AdditionButton>()->EffectType = effect;
        ++added;
    }
    return added;
}

engine::TemplateBuilder DecoratedTemplate(engine::TemplateBuilder build) {
    return [build = std::move(build)](engine::SceneObject* parent) -> engine::SceneObject* {
        // An empty builder yields null, which DecorateButtons takes as nothing to do.
        engine::SceneObject* root = build ? build(parent) : nullptr;
        DecorateButtons(root);
        return root;
    };
}

}  // namespace tessaro
