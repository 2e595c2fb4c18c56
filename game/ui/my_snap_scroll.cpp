/*
 * Places a row of tabs side by side on a strip and slides the strip so that the focused tab is in
 * view. Start sizes the tabs and Init records their positions, which Update uses to ease the strip
 * on frames without a drag. A drag runs through StartDrag, OnDrag and StopDrag; IsDragging holds
 * off the easing meanwhile, and StopDrag may change MinTabIndex, which the next Update follows.
 */
#include "game/ui/my_snap_scroll.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_controller.h"
#include "game/core/describe_fields.h"

namespace tessaro {

engine::RectTransform* MySnapScroll::Strip() const {
    return ContentPanel ? engine::RectTransform::Of(ContentPanel.get()) : nullptr;
}

engine::RectTransform* MySnapScroll::TabRect(std::size_t i) const {
    if (i >= Tabs.size() || !Tabs[i]) return nullptr;
    return engine::RectTransform::Of(Tabs[i].get());
}

void MySnapScroll::Start() {
    // Every tab is one screen wide: the design canvas's width at this screen's aspect.
    const float width = GameController::TrulySizeScreen().x;
    for (std::size_t i = 0; i < Tabs.size(); ++i)
        if (auto* tab = TabRect(i)) tab->SetSize({width, tab->size().y});
    // Init takes the page width from the first tab, so the sizing must come first.
    Init();
}

void MySnapScroll::Init() {
    _tabLength = std::int32_t(Tabs.size());
    _tabsPos.assign(Tabs.size(), 0.0f);
    engine::RectTransform* first = TabRect(0);
    engine::RectTransform* last = _tabLength > 0 ? TabRect(std::size_t(_tabLength - 1)) : nullptr;
    engine::RectTransform* strip = Strip();
    if (!first || !last || !strip) {
        engine::Log::Error("MySnapScroll on '{}' needs its ContentPanel and a first and last tab",
                           object()->Path());
        // A zero count makes Update return early; otherwise its clamp would get an upper bound of
        // -1, below the lower one.
        _tabLength = 0;
        _tabsPos.clear();
        return;
    }
    _tabSize = first->size().x;
    // The middle tab sits at the strip's origin: five tabs of width w at -2w, -w, 0, w, 2w.
    for (std::int32_t i = 0; i < _tabLength; ++i) {
        auto* tab = TabRect(std::size_t(i));
        if (!tab) continue;
        _tabsPos[std::size_t(i)] = _tabSize * float(i - _tabLength / 2);
        tab->SetAnchoredPosition({_tabsPos[std::size_t(i)], 0});
    }
    // The limits include the strip's position at this moment. With five tabs of width w and the
    // strip at 0 they are -2w and 2w.
    _minPos = first->anchoredPosition() + strip->anchoredPosition();
    _maxPos = last->anchoredPosition() + strip->anchoredPosition();
}

void MySnapScroll::Update() {
    if (IsDragging || _tabLength <= 0) return;
    // An index set out of range focuses the nearest tab rather than reading past the list.
    const std::int32_t focus = std::clamp(MinTabIndex, std::int32_t(0), _tabLength - 1);
    // The strip moves opposite to the tab: a tab at w comes to the middle when the strip is at -w.
    LerpToTab(-_tabsPos[std::size_t(focus)]);
}

void MySnapScroll::LerpToTab(float position) {
    engine::RectTransform* strip = Strip();
    if (!strip) return;
    // At 60 frames per second t is about 0.13, so a gap of 300 shrinks by 40 in one frame. The cap
    // at 1 stops a frame longer than 1/8 second from overshooting.
    const float t = std::min(engine::Time::deltaTime() * SNAP_SPEED, 1.0f);
    engine::Vector2 p = strip->anchoredPosition();
    p.x += (position - p.x) * t;
    strip->SetAnchoredPosition(p);
}

void MySnapScroll::StartDrag(const engine::PointerEventData& e) {
    IsDragging = true;
    _startPos = e.position;
}

// Works from the strip's position and not from the event, so whatever moves the strip must handle
// the same event first.
void MySnapScroll::OnDrag(const engine::PointerEventData&) {
    engine::RectTransform* strip = Strip();
    if (!strip) return;
    const float x = strip->anchoredPosition().x;
    if (x > _maxPos.x) {
        strip->SetAnchoredPosition(_maxPos);
    } else if (x < _minPos.x) {
        strip->SetAnchoredPosition(_minPos);
    } else {
        IsDragging = true;
    }
}

void MySnapScroll::StopDrag(const engine::PointerEventData& e) {
    const float screenWidth = float(engine::Engine::Current().screen().width);
    // On a screen 1080 wide, a swipe of 120 pixels measures about 17.7 and turns the page, while
    // one of 100 measures about 14.7 and does not.
    const engine::Vector2 d = (_startPos - e.position) * SWIPE_SCALE / screenWidth;
    if (std::abs(d.x) > SWIPE_THRESHOLD) {
        const std::int32_t lastTab = std::max(_tabLength - 1, std::int32_t(0));
        if (d.x < 0) MinTabIndex = std::max(MinTabIndex - 1, std::int32_t(0));  // finger moved right
        if (d.x > 0) MinTabIndex = std::min(MinTabIndex + 1, lastTab);          // finger moved left
    }
    // Runs after every StopDrag, even when the focus stayed the same, and sees the new MinTabIndex
    // while IsDragging is still true.
    if (_callBack) _callBack();
    IsDragging = false;
}

void MySnapScroll::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["ContentPanel"] = inspect::Node(ContentPanel);
    out["MinTabIndex"] = MinTabIndex;
    out["IsDragging"] = IsDragging;
    out["_tabSize"] = _tabSize;
    out["_tabsPos"] = _tabsPos;
    if (auto* strip = Strip()) out["stripX"] = strip->anchoredPosition().x;
}

}  // namespace tessaro
