/*
 * Shows one chapter of levels at a time in a fixed set of entries that are refilled rather than
 * rebuilt. Opening the dialog, the two chapter buttons and a swipe all end in SetChapter, which
 * updates the title, the button opacity and the entries together. Levels and chapters count from 0
 * in the code and from 1 on screen.
 */
#include "game/ui/dialog_levels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "engine/ui/canvas_group.h"
#include "game/core/game_controller.h"
#include "game/core/describe_fields.h"
#include "game/core/field_table.h"
#include "game/core/preference.h"
#include "game/ui/my_snap_scroll.h"

namespace tessaro {

namespace {

// Changes the look only: a dimmed button still takes taps, and the bounds checks in Back and Next
// make them do nothing.
void SetOpacity(const engine::Ref<engine::Button>& button, float alpha) {
    if (!button) return;
    if (auto* group = button->GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
}

}  // namespace

void DialogLevels::Start() {
    if (ButtonClose) ButtonClose->onClick.AddListener([this] { Hide(); });
    if (ButtonBack) ButtonBack->onClick.AddListener([this] { Back(); });
    if (ButtonNext) ButtonNext->onClick.AddListener([this] { Next(); });
}

// Level 45 gives 45 / 20 = chapter 2. Level -25 divides to -1 and is raised to 0.
std::int32_t DialogLevels::ChapterOf(std::int32_t level) {
    // A record beyond the last level (or below the first) opens the nearest chapter there is.
    return std::clamp(level / LEVELS_PER_CHAPTER, 0, LAST_CHAPTER);
}

void DialogLevels::Show() {
    Popup::Show();
    DataGame& data = Preference::Instance().DataGame;
    // The level being played must count as unlocked. With CurrentLevel 45 and UnlockLevel 30, the
    // record is raised to 45, the text reads "Level 46" and the list opens on chapter 2.
    if (data.UnlockLevel < data.CurrentLevel) data.UnlockLevel = data.CurrentLevel;
    if (TextLevel) TextLevel->SetText("Level " + std::to_string(static_cast<std::int64_t>(data.CurrentLevel) + 1));
    SetChapter(ChapterOf(data.UnlockLevel));
}

// Takes the chapter as given, without clamping: callers pass a value from 0 to LAST_CHAPTER.
void DialogLevels::SetChapter(std::int32_t chapter) {
    _chapter = chapter;
    if (TextChapter) TextChapter->SetText("Chapter " + std::to_string(static_cast<std::int64_t>(chapter) + 1));
    SetOpacity(ButtonNext, chapter == LAST_CHAPTER ? DIMMED_ALPHA : 1.0f);
    SetOpacity(ButtonBack, chapter == 0 ? DIMMED_ALPHA : 1.0f);
    for (std::size_t i = 0; i < levelItems.size(); ++i) {
        LevelItem* item = levelItems[i].get();
        if (!item) continue;
        // Slot 5 of chapter 2 is level 5 + 20 * 2 = 45. In a last chapter that is not full, the
        // slots past the final level are hidden.
        const std::int64_t level = static_cast<std::int64_t>(i) + std::int64_t{LEVELS_PER_CHAPTER} * _chapter;
        const bool offered = level >= 0 && level < LevelController::MAX_LEVEL;
        // The level is set before the entry is switched on, so it never appears with the previous
        // chapter's level. A hidden entry keeps its old one.
        if (offered) item->SetLevel(static_cast<std::int32_t>(level));
        item->object()->SetActive(offered);
    }
}

void DialogLevels::Back() {
    if (_chapter > 0) SetChapter(_chapter - 1);
}

void DialogLevels::Next() {
    if (_chapter < LAST_CHAPTER) SetChapter(_chapter + 1);
}

void DialogLevels::OnEndDrag(engine::PointerEventData& e) {
    const float screenWidth = float(engine::Engine::Current().screen().width);
    if (screenWidth <= 0) return;
    const engine::Vector2 moved = e.position - e.pressPosition;
    if (std::abs(moved.x) <= std::abs(moved.y)) return;
    // Scaling by the screen width makes the same fraction of any screen count alike: 200 pixels on
    // a width of 1000 measure a fifth of SWIPE_SCALE. Only the press and release points matter,
    // not the path between them.
    if (std::abs(moved.x) * MySnapScroll::SWIPE_SCALE / screenWidth <= MySnapScroll::SWIPE_THRESHOLD) return;
    if (moved.x < 0)
        Next();
    else
        Back();
}

const fields::FieldTable<DialogLevels>& DialogLevels::Fields() {
    static const auto table = fields::FieldTable<DialogLevels>()
        .Widget("ButtonNext", &DialogLevels::ButtonNext, "Group/ButtonNext")
        .Widget("ButtonBack", &DialogLevels::ButtonBack, "Group/ButtonBack")
        .Widget("ButtonClose", &DialogLevels::ButtonClose, "Group/ButtonClose")
        .Widget("TextLevel", &DialogLevels::TextLevel, "Group/TextLevel")
        .Widget("TextChapter", &DialogLevels::TextChapter, "Group/Ribbon/TextChapter");
    return table;
}

void DialogLevels::Describe(nlohmann::json& out) const {
    Popup::Describe(out);
    // Runs before the text entries are written below, so that their wording replaces whatever the
    // table put under those names.
    Fields().Describe(*this, out);
    auto& items = out["levelItems"] = nlohmann::json::array();
    for (auto& item : levelItems) items.push_back(inspect::Of(item));
    // The texts are shown as what they say.
    out["TextLevel"] = TextLevel ? nlohmann::json(TextLevel->text()) : nlohmann::json(nullptr);
    out["TextChapter"] = TextChapter ? nlohmann::json(TextChapter->text()) : nlohmann::json(nullptr);
    out["_chapter"] = _chapter;
}

}  // namespace tessaro
