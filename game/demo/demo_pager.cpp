/*
 * Builds the stage from a layout: the layout supplies the named nodes, and the code adds the list
 * rows and connects the scrolling components. The outer scroller and its MySnapScroll handle the
 * pages, while a NestedScrollView in each page scrolls that page's rows and knows both of them as
 * parents. The tab bar sends taps to the pager and reads the focused page back from it, so taps
 * and swipes light the buttons in the same way.
 */
#include "game/demo/demo_pager.h"

#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/stage/stages.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/effects/decorate.h"
#include "game/stages/node_lookup.h"
#include "game/ui/my_snap_scroll.h"
#include "game/ui/nested_scroll_view.h"

namespace tessaro {
namespace {

constexpr float ROW_PITCH = 150;
constexpr float LIST_PADDING = 20;

// Lights the page button of the focused page; a page button focuses its page.
class DemoPagerTabBar : public engine::Component {
public:
    engine::Ref<MySnapScroll> Pager;
    std::vector<engine::Ref<engine::Button>> ButtonTabs;

protected:
    // Listeners are added here because the builder fills Pager and ButtonTabs after attaching the
    // component. Each one captures its own copy of the Ref and the index.
    void Start() override {
        for (std::size_t i = 0; i < ButtonTabs.size(); ++i)
            if (auto* button = ButtonTabs[i].get())
                button->onClick.AddListener([pager = Pager, i] {
                    if (pager) pager->SetMixTabIndex(std::int32_t(i));
                });
    }
    void Update() override {
        if (!Pager) return;
        // The colours are set again on every update, so a page turned by a swipe needs no
        // notification.
        for (std::size_t i = 0; i < ButtonTabs.size(); ++i)
            if (auto* image = ButtonTabs[i] ? ButtonTabs[i]->GetComponent<engine::Image>() : nullptr)
                image->SetColor(std::int32_t(i) == Pager->MinTabIndex ? engine::Color::white()
                                                                      : engine::Color{0.6f, 0.6f, 0.7f, 1});
    }
};

void FillList(engine::SceneObject* content, int page, engine::Text* title) {
    auto* rect = engine::RectTransform::Of(content);
    // Room for all rows and the padding at both ends: 24 * 150 + 2 * 20 = 3640.
    rect->SetSizeDelta({0, DEMO_PAGER_ROWS * ROW_PITCH + 2 * LIST_PADDING});
    for (int r = 0; r < DEMO_PAGER_ROWS; ++r) {
        engine::SceneObject* row = engine::LoadLayout(DEMO_PAGER_ROW_LAYOUT, content);
        // The rows share one layout, so if it fails to load there is no point in trying the rest.
        if (!row) return;
        row->SetName("Row" + std::to_string(r));
        // Offsets run downwards as negative y: row 0 at -20, row 1 at -170, row 23 at -3470, which
        // leaves 170 for that row's pitch and the lower padding.
        engine::RectTransform::Of(row)->SetAnchoredPosition({0, -LIST_PADDING - float(r) * ROW_PITCH});
        // The escapes are the UTF-8 bytes of a middle dot. Numbers are shown from 1, so page 0,
        // row 0 reads "Page 1 · row 1".
        const std::string label = "Page " + std::to_string(page + 1) + " \xC2\xB7 row " + std::to_string(r + 1);
        if (auto* text = stages::Widget<engine::Text>(row, "Label")) text->SetText(label);
        if (auto* button = row->GetComponent<engine::Button>())
            button->onClick.AddListener([title = engine::Ref<engine::Text>(title), label] {
                if (title) title->SetText(label + " tapped");
            });
    }
}

}  // namespace

void BuildDemoPagerStage() {
    engine::SceneObject* root = engine::LoadLayout(DEMO_PAGER_LAYOUT);
    if (!root) return;
    auto* outer = stages::Widget<engine::ScrollRect>(root, "SafeArea/Pager");
    auto* pager = stages::Attach<MySnapScroll>(root, "SafeArea/Pager");
    auto* title = stages::Widget<engine::Text>(root, "SafeArea/TextTitle");
    // A missing title is tolerated: the lists still work, and a tap on a row then changes no text.
    if (!outer || !pager) return;
    pager->ContentPanel = stages::Node(root, "SafeArea/Pager/Strip");
    for (int page = 0; page < 5; ++page) {
        const std::string tab = "SafeArea/Pager/Strip/Tab" + std::to_string(page);
        // Added before the check below, so that an index in Tabs stays equal to the page number
        // even when a page has no list.
        pager->Tabs.emplace_back(stages::Node(root, tab));
        engine::SceneObject* list = stages::Node(root, tab + "/List");
        engine::SceneObject* content = stages::Node(root, tab + "/List/Content");
        if (!list || !content) continue;
        FillList(content, page, title);
        auto* view = list->AddComponent<NestedScrollView>();
        view->horizontal = false;
        view->vertical = true;
        view->SetContent(engine::RectTransform::Of(content));
        view->parentScroll = outer;
        view->parentMySnapScroll = pager;
    }
    if (auto* bar = stages::Attach<DemoPagerTabBar>(root, "SafeArea/TabBar")) {
        bar->Pager = pager;
        // A missing button still takes a slot, because the position in ButtonTabs is the page
        // number; the tab bar skips empty slots.
        for (int page = 0; page < 5; ++page)
            bar->ButtonTabs.emplace_back(
                stages::Widget<engine::Button>(root, "SafeArea/TabBar/ButtonTab" + std::to_string(page)));
    }
    // Comes after the lists are filled, so the row buttons are already below root.
    DecorateButtons(root);
    FitCanvas(root, "SafeArea");
}

void RegisterDemoStages(engine::Engine& engine) { engine.stages().Register(DEMO_PAGER_STAGE, BuildDemoPagerStage); }

}  // namespace tessaro
