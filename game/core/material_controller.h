#pragma once
// Holds the two shared render materials named in the Load stage's layout. Nothing reads them
// yet; they are kept so a renderer effect can be chosen by name.
#include <string>

#include "engine/scene/component.h"

namespace tessaro {

class MaterialController : public engine::Component {
public:
    std::string GrayScaleMaterial;
    std::string NormalSpinMaterial;

    void Describe(nlohmann::json& out) const override;

    // Empties the root controller's slot if it holds this one. A destructor rather than
    // OnDestroy, which never runs for a component that was never awoken.
    ~MaterialController() override;
};

}  // namespace tessaro
