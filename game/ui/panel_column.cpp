#include "game/ui/panel_column.h"

#include "engine/ui/rect_transform.h"

namespace tessaro {

void PanelColumn::Set(engine::SceneObject* panel, std::vector<engine::SceneObject*> items) {
    _panel = panel;
    _items.clear();
    for (engine::SceneObject* item : items)
        if (item) _items.emplace_back(item);
    _captured = false;
}

void PanelColumn::Capture() {
    auto* panel = engine::RectTransform::Of(_panel.get());
    if (!panel) return;
    _panelSize = panel->sizeDelta();
    _children.clear();
    for (engine::SceneObject* child : _panel->children())
        if (auto* rt = engine::RectTransform::Of(child)) _children.push_back({engine::Ref(child), rt->anchoredPosition()});
    // An item's room reaches down to the next item; the last one's is the one above it.
    _rooms.assign(_items.size(), 0);
    auto y = [](const engine::Ref<engine::SceneObject>& o) {
        auto* rt = engine::RectTransform::Of(o.get());
        return rt ? rt->anchoredPosition().y : 0.0f;
    };
    for (std::size_t i = 0; i + 1 < _items.size(); ++i) _rooms[i] = y(_items[i]) - y(_items[i + 1]);
    if (_items.size() >= 2) _rooms.back() = _rooms[_items.size() - 2];
    _captured = true;
}

void PanelColumn::CloseUp() {
    if (!_panel) return;
    if (!_captured) Capture();
    auto* panel = engine::RectTransform::Of(_panel.get());
    if (!panel) return;
    float removed = 0;
    std::vector<float> hiddenAt;  // laid-out y of each hidden item, with its room
    std::vector<float> hiddenRoom;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        engine::SceneObject* item = _items[i].get();
        if (!item || item->activeSelf()) continue;
        for (const Place& p : _children)
            if (p.node.get() == item) {
                hiddenAt.push_back(p.position.y);
                hiddenRoom.push_back(_rooms[i]);
                removed += _rooms[i];
            }
    }
    for (const Place& p : _children) {
        auto* rt = engine::RectTransform::Of(p.node.get());
        if (!rt) continue;
        float up = 0;
        for (std::size_t k = 0; k < hiddenAt.size(); ++k)
            if (p.position.y < hiddenAt[k]) up += hiddenRoom[k];
        // Centred: what lies above every gap moves down by half of all that was taken out.
        rt->SetAnchoredPosition({p.position.x, p.position.y + up - removed / 2});
    }
    panel->SetSizeDelta({_panelSize.x, _panelSize.y - removed});
}

}  // namespace tessaro
