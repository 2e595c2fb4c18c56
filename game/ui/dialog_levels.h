#pragma once
// The level list: one chapter of 20 levels at a time as a grid of entries, with Back and Next
// to move between chapters, or a horizontal swipe anywhere on the dialog (a phone player swipes):
// leftwards the next chapter, rightwards the previous one. It opens on the chapter of the
// highest unlocked level.
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/events.h"
#include "engine/ui/graphic.h"
#include "game/levels/level_controller.h"
#include "game/ui/level_item.h"
#include "game/ui/popup.h"

namespace tessaro::fields {
template <class C>
class FieldTable;
}

namespace tessaro {

class DialogLevels : public Popup, public engine::IBeginDragHandler, public engine::IDragHandler, public engine::IEndDragHandler {
public:
    // Entry i shows level i of the chapter.
    std::vector<engine::Ref<LevelItem>> levelItems;
    engine::Ref<engine::Button> ButtonNext;  // carries a group-opacity component
    engine::Ref<engine::Button> ButtonBack;  // carries a group-opacity component
    engine::Ref<engine::Button> ButtonClose;
    engine::Ref<engine::Text> TextLevel;    // the level being played
    engine::Ref<engine::Text> TextChapter;  // the chapter shown

    static constexpr std::int32_t LEVELS_PER_CHAPTER = 20;
    // The last chapter holds levels 10040 to 10049, the last ones the list offers.
    static constexpr std::int32_t LAST_CHAPTER = (LevelController::MAX_LEVEL - 1) / LEVELS_PER_CHAPTER;
    // Opacity of a chapter button that has nowhere to go.
    static constexpr float DIMMED_ALPHA = 0.2f;

    void Show() override;
    void SetChapter(std::int32_t chapter);
    void Back();
    void Next();

    // The chapter that holds a level, within the chapters the list has.
    static std::int32_t ChapterOf(std::int32_t level);

    std::int32_t chapter() const { return _chapter; }

    // A swipe turns the chapter as the tab pager turns its page: longer across than
    // MySnapScroll::SWIPE_THRESHOLD (of a screen width of MySnapScroll::SWIPE_SCALE), and more
    // across than up or down. A drag never taps the entry it began on.
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData& e) override;

    // Its fields and their nodes below its own node (Popup's are Popup::Fields(); the grid is built by hand).
    static const fields::FieldTable<DialogLevels>& Fields();
    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    std::int32_t _chapter = 0;
};

}  // namespace tessaro
