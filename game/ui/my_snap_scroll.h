#pragma once
// A horizontal pager of full-screen-wide tabs. While no swipe is in progress the strip that
// holds the tabs (ContentPanel) eases towards the focused tab; a swipe longer than 15/159 of
// the screen width moves the focus one tab in the swipe's direction. The strip itself is moved
// during a swipe by whatever drives the drag, normally the outer scroll view whose content it
// is; the pager only keeps it between the first and the last tab.
//
// The drag calls come from a NestedScrollView whose parentMySnapScroll is this pager.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/events.h"

namespace engine {
class SceneObject;
class RectTransform;
}  // namespace engine

namespace tessaro {

class MySnapScroll : public engine::Component {
public:
    // A swipe across the whole screen measures this much; longer than SWIPE_THRESHOLD turns the page.
    static constexpr float SWIPE_SCALE = 159;
    static constexpr float SWIPE_THRESHOLD = 15;
    static constexpr float SNAP_SPEED = 8;  // share of the gap closed per second

    engine::Ref<engine::SceneObject> ContentPanel;
    std::vector<engine::Ref<engine::SceneObject>> Tabs;
    bool IsDragging = false;
    std::int32_t MinTabIndex = 2;

    void Init();
    void LerpToTab(float position);
    void StartDrag(const engine::PointerEventData& e);
    void OnDrag(const engine::PointerEventData& e);
    void StopDrag(const engine::PointerEventData& e);
    void SetFocusCallBack(std::function<void()> callBack) { _callBack = std::move(callBack); }
    void SetMixTabIndex(std::int32_t index) { MinTabIndex = index; }

    // Each tab's x on the strip, as Init placed them.
    const std::vector<float>& tabsPos() const { return _tabsPos; }
    float tabSize() const { return _tabSize; }

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::RectTransform* Strip() const;
    engine::RectTransform* TabRect(std::size_t i) const;

    std::function<void()> _callBack;
    std::vector<float> _tabsPos;
    float _tabSize = 0;
    std::int32_t _tabLength = 0;
    engine::Vector2 _startPos;
    engine::Vector2 _minPos, _maxPos;
};

}  // namespace tessaro
