#pragma once
// A pager of five tabs on a 1113-pixel-wide screen (159 x 7, so that a swipe of exactly 15/159
// of the width is a whole 105 pixels), driven by the UI's pointer events. The outer view moves
// the strip horizontally; tab 2 (the middle one, focused at start) holds a vertical list.
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_runtime.h"
#include "game/ui/my_snap_scroll.h"
#include "game/ui/nested_scroll_view.h"

namespace tessaro::testing {

struct PagerFixture {
    static constexpr int SCREEN_W = 1113;
    static constexpr int SCREEN_H = 2412;

    engine::Engine eng;
    engine::UiRuntime ui{eng};
    engine::SceneObject* canvas = nullptr;
    engine::ScrollRect* outer = nullptr;
    MySnapScroll* pager = nullptr;
    engine::RectTransform* strip = nullptr;
    NestedScrollView* list = nullptr;
    engine::RectTransform* listContent = nullptr;
    int callbacks = 0;

    PagerFixture() {
        eng.screen().Resize(SCREEN_W, SCREEN_H);
        canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();

        auto* pagerNode = Node("Pager", canvas, {0, 0}, {0, 0});
        auto* pagerRect = engine::RectTransform::Of(pagerNode);
        pagerRect->SetAnchors({0, 0}, {1, 1});
        pagerRect->SetSizeDelta({0, 0});
        pagerNode->AddComponent<engine::Image>()->SetColor(engine::Color::clear());
        outer = pagerNode->AddComponent<engine::ScrollRect>();
        outer->vertical = false;
        outer->inertia = false;
        outer->movementType = engine::MovementType::Unrestricted;  // the pager keeps the strip in range
        strip = engine::RectTransform::Of(Node("Strip", pagerNode, {0, 0}, {0, 0}));
        outer->SetContent(strip);

        pager = pagerNode->AddComponent<MySnapScroll>();
        pager->ContentPanel = strip->object();
        for (int i = 0; i < 5; ++i)
            pager->Tabs.emplace_back(Node("Tab" + std::to_string(i), strip->object(), {0, 0}, {500, 1600}));
        pager->SetFocusCallBack([this] { ++callbacks; });

        // The middle tab's list: a 1000-unit view over 3000 units of rows.
        auto* view = Node("List", pager->Tabs[2].get(), {0, 0}, {900, 1000});
        view->AddComponent<engine::Image>();
        auto* content = Node("Content", view, {0, 0}, {900, 3000});
        listContent = engine::RectTransform::Of(content);
        listContent->SetAnchors({0.5f, 1}, {0.5f, 1});
        listContent->SetPivot({0.5f, 1});
        listContent->SetAnchoredPosition({0, 0});
        list = view->AddComponent<NestedScrollView>();
        list->horizontal = false;
        list->inertia = false;
        list->movementType = engine::MovementType::Clamped;
        list->SetContent(listContent);
        list->parentScroll = outer;
        list->parentMySnapScroll = pager;
        eng.RunFrames(1);
    }

    static engine::SceneObject* Node(const std::string& name, engine::SceneObject* parent, engine::Vector2 pos,
                                     engine::Vector2 size) {
        auto* o = engine::SceneObject::Create(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return o;
    }

    // A finger pressed at the screen centre goes through the given offsets (pixels, y down),
    // one a frame, and lifts at the last one.
    void Gesture(const std::vector<engine::Vector2>& offsets) {
        const engine::Vector2 start{SCREEN_W / 2.0f, SCREEN_H / 2.0f};
        ui.events().QueuePointerDown(start);
        eng.RunFrames(1);
        for (auto o : offsets) {
            ui.events().QueuePointerMove(start + o);
            eng.RunFrames(1);
        }
        ui.events().QueuePointerUp(start + (offsets.empty() ? engine::Vector2{} : offsets.back()));
        eng.RunFrames(1);
    }

    float stripX() const { return strip->anchoredPosition().x; }
    float listY() const { return listContent->anchoredPosition().y; }
};

}  // namespace tessaro::testing
