/*
 * Shows one level entry and starts its level when tapped. SetLevel stores the index, writes the
 * number and picks a mark by comparing the index with UnlockLevel in the shared record. Nothing
 * here watches that record, so the mark stays as it is until SetLevel runs again. OnTap reads
 * UnlockLevel afresh, so the record at that moment decides, not the mark on show.
 */
#include "game/ui/level_item.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/tween/tween.h"
#include "game/board/play_controller.h"
#include "game/core/game_controller.h"
#include "game/effects/refusal_shake.h"
#include "game/core/describe_fields.h"
#include "game/core/field_table.h"
#include "game/core/preference.h"
#include "game/core/screen_manager.h"
#include "game/services/ads_controller.h"
#include "game/ui/dialog_levels.h"
#include "game/ui/dialog_manager.h"

namespace tessaro {

// With unlockLevel 5, level 6 is locked, 5 is current and 4 is done.
LevelItem::Mark LevelItem::MarkOf(std::int32_t level, std::int32_t unlockLevel) {
    if (level > unlockLevel) return Mark::LOCKED;
    if (level == unlockLevel) return Mark::CURRENT;
    return Mark::DONE;
}

void LevelItem::Start() {
    if (Button) Button->onClick.AddListener([this] { OnTap(); });
    // Loops without end, every second pass running backwards: 0.2 s up to 1.1 and 0.2 s back.
    // Started here and not in SetLevel, so setting the level again does not stack a second tween.
    if (GoCurrent)
        engine::tween::Scale(GoCurrent.get(), PULSE_SCALE, PULSE_SECONDS)->SetLoops(-1, engine::LoopType::Yoyo);
}

void LevelItem::SetLevel(std::int32_t level) {
    Level = level;
    // Widened before the addition, so even the largest 32-bit index cannot overflow. Index 0 reads
    // as 1.
    if (TextLevel) TextLevel->SetText(std::to_string(static_cast<std::int64_t>(level) + 1));
    // All marks go off first, so an entry given another level does not keep its old one.
    for (auto* mark : {&GoLock, &GoDone, &GoCurrent})
        if (*mark) (*mark)->SetActive(false);
    const Mark mark = MarkOf(Level, Preference::Instance().DataGame.UnlockLevel);
    const engine::Ref<engine::SceneObject>& shown =
        mark == Mark::LOCKED ? GoLock : (mark == Mark::CURRENT ? GoCurrent : GoDone);
    if (shown) shown->SetActive(true);
}

void LevelItem::OnTap() {
    DataGame& data = Preference::Instance().DataGame;
    if (Level > data.UnlockLevel) {
        // Refused: the lock says so.
        RefusalShake::Play(GoLock.get(), true);
        return;
    }
    if (GameController::DialogManager)
        if (auto* levels = GameController::DialogManager->DialogLevels()) levels->Hide();
    // The furthest level stays where it is: replaying an earlier one does not lower it.
    data.CurrentLevel = Level;
    // StartGame is not told which level to play, so CurrentLevel has to be written before this
    // call.
    if (GameController::ScreenManager)
        if (PlayController* board = GameController::ScreenManager->PlayController.get()) board->StartGame();
    if (GameController::AdsController) GameController::AdsController->ShowInterstitial();
}

const fields::FieldTable<LevelItem>& LevelItem::Fields() {
    static const auto table = fields::FieldTable<LevelItem>()
        .Widget("Button", &LevelItem::Button, "Button")
        .Widget("TextLevel", &LevelItem::TextLevel, "Button/TextLevel")
        .Node("GoDone", &LevelItem::GoDone, "Button/GoDone")
        .Node("GoLock", &LevelItem::GoLock, "Button/GoLock")
        .Node("GoCurrent", &LevelItem::GoCurrent, "Button/GoCurrent");
    return table;
}

void LevelItem::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    Fields().Describe(*this, out);
    out["Level"] = Level;
    // Written after the table, so the text on show, or null without a text widget, is what stays
    // under this key.
    out["TextLevel"] = TextLevel ? nlohmann::json(TextLevel->text()) : nlohmann::json(nullptr);
    // Taken from the nodes that are active, not from MarkOf, so it reports what the entry shows
    // even if UnlockLevel has since moved on.
    const char* mark = GoCurrent && GoCurrent->activeSelf() ? "current"
                       : GoDone && GoDone->activeSelf()     ? "done"
                       : GoLock && GoLock->activeSelf()     ? "locked"
                                                            : "none";
    out["mark"] = mark;
}

}  // namespace tessaro
