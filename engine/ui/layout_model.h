#pragma once
// The checked form of a layout file: what layout.cpp builds. Reading fills every field or fails
// with a message naming the node; building then cannot fail.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"

namespace engine::layout {

struct RectModel {
    std::optional<Vector2> anchorMin, anchorMax, pivot, pos, size, sizeDelta, offsetMin, offsetMax;
    std::optional<Vector3> scale;
    std::optional<float> rotation;
};

struct ImageModel {
    std::string sprite;
    Color color = Color::white();
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    std::optional<std::array<float, 4>> border;
    bool raycast = true;
    bool preserveAspect = false;
    bool nativeSize = false;
};

struct TextModel {
    std::string text;
    std::optional<std::string> font;
    std::optional<int> size;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float outlineWidth = 0;
    Color outlineColor = Color::black();
    bool raycast = false;
};

struct ButtonModel {
    bool interactable = true;
};

struct CanvasGroupModel {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

struct ScrollRectModel {
    std::string content;   // node path relative to the scroll view's node
    std::string viewport;  // empty: the scroll view's own node
    bool horizontal = true;
    bool vertical = true;
    MovementType movement = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
};

struct CanvasModel {
    int sortingOrder = 0;
};

struct CanvasScalerModel {
    Vector2 referenceResolution{1080, 1920};
    float match = 0;
};

struct NodeModel {
    std::string name;
    bool active = true;
    RectModel rect;
    std::optional<CanvasModel> canvas;
    std::optional<CanvasScalerModel> canvasScaler;
    std::optional<CanvasGroupModel> canvasGroup;
    std::optional<ImageModel> image;
    std::optional<TextModel> text;
    std::optional<ButtonModel> button;
    std::optional<ScrollRectModel> scrollRect;
    bool rectMask = false;
    std::vector<NodeModel> children;
};

// Reads and checks a document; on failure returns nullopt and sets message to
// "<file>: <node path>: <what>".
std::optional<NodeModel> ReadLayout(const nlohmann::json& doc, const std::string& file, std::string& message);

}  // namespace engine::layout
