#pragma once
// Opacity and interaction for a whole subtree: alpha multiplies down the tree; a group that is
// not interactable disables the selectables below; one that does not block raycasts lets taps
// through to what lies behind.
#include "engine/scene/component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

    // Product of the alphas of every group on o and above it.
    static float AlphaAt(const SceneObject* o);
    static bool InteractableAt(const SceneObject* o);
    static bool BlocksRaycastsAt(const SceneObject* o);

    void Describe(nlohmann::json& out) const override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
