#include "engine/ui/ui_runtime.h"

#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

void LayOut(SceneObject* node) {
    // Inactive subtrees too: they are laid out right when they appear.
    if (auto* rt = RectTransform::Of(node)) rt->ApplyLayout();
    for (std::size_t i = 0; i < node->childCount(); ++i) LayOut(node->GetChild(i));
}

}  // namespace

UiRuntime::UiRuntime(Engine& engine)
    : engine_(engine), events_(engine.world()), alive_(std::make_shared<bool>(true)) {
    // The hook may outlive this runtime inside the engine; it checks a weak token first.
    std::weak_ptr<bool> token = alive_;
    auto previous = engine_.onInput;
    engine_.onInput = [previous, token, this] {
        if (previous) previous();
        if (!token.expired()) ProcessInput();
    };
}

UiRuntime::~UiRuntime() = default;

void UiRuntime::RefitCanvases(World& world) {
    for (Canvas* canvas : CanvasesInDrawOrder(world)) canvas->Refit();
}

void UiRuntime::ApplyLayout(World& world) {
    for (Canvas* canvas : CanvasesInDrawOrder(world))
        for (std::size_t i = 0; i < canvas->object()->childCount(); ++i) LayOut(canvas->object()->GetChild(i));
}

void UiRuntime::ProcessInput() {
    PrepareForDraw();
    events_.Process();
}

void UiRuntime::PrepareForDraw() {
    RefitCanvases(engine_.world());
    ApplyLayout(engine_.world());
}

void UiRuntime::ForEachDrawable(const std::function<void(const DrawItem&)>& visit) {
    engine::ForEachDrawable(engine_.world(), visit);
}

}  // namespace engine
