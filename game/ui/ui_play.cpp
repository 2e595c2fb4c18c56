/*
 * Wires the play screen's buttons and keeps its counts and progress current. Start binds the
 * dialogs and boosters once; Update then polls the saved record, so a booster's new count appears
 * without the booster telling this class. Progress is pushed in from outside through SetProgress
 * or ShowProgressAtRest.
 */
#include "game/ui/ui_play.h"

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/tween/tween.h"
#include "game/board/play_controller.h"
#include "game/core/field_table.h"
#include "game/core/game_controller.h"
#include "game/effects/refusal_shake.h"
#include "game/core/preference.h"
#include "game/ui/dialog_manager.h"

namespace tessaro {
namespace {

// Adds no listener if either side is null. The captured Ref makes a tap do nothing once the dialog
// is gone.
template <class Dialog>
void BindDialog(engine::Button* button, Dialog* dialog) {
    if (!button || !dialog) return;
    button->onClick.AddListener([ref = engine::Ref<Dialog>(dialog)] {
        if (ref) ref->Show();
    });
}

// A count that grew (the free gift paid out) pops its badge.
constexpr float POP_SCALE = 1.4f;
// Split 40 to 60: 0.12 s up to 1.4, then 0.18 s back to 1.
constexpr float POP_TIME = 0.3f;

// The way back is started from the first tween's completion. Killing a running pop first lets a
// second gain start over instead of competing for the same scale.
void Pop(engine::SceneObject* badge) {
    if (!badge) return;
    engine::tween::Kill(badge);
    engine::Ref<engine::SceneObject> ref(badge);
    engine::tween::Scale(badge, POP_SCALE, POP_TIME * 0.4f)->SetEase(engine::Ease::OutQuad)->OnComplete([ref] {
        if (ref) engine::tween::Scale(ref.get(), 1.0f, POP_TIME * 0.6f)->SetEase(engine::Ease::OutBack);
    });
}

// The text itself serves as the previous value: "2" with a count of 3 pops, "3" with a count of 2
// only changes the text, and an empty text counts as no growth. Equal text returns early, so the
// per-frame calls cost little and don't restart the pop.
void ShowCount(engine::Text* text, int count, bool mayPop) {
    if (!text) return;
    std::string shown = std::to_string(count);
    if (text->text() == shown) return;
    const bool grew = !text->text().empty() && count > std::atoi(text->text().c_str());
    text->SetText(std::move(shown));
    // The text's parent is its badge, so the background scales along with the number.
    if (grew && mayPop) Pop(text->object()->parent());
}

}  // namespace

void UiPlay::Start() {
    // The dialogs are fetched once, here, so they exist from the first frame of play.
    if (auto* dialogs = GameController::DialogManager) {
        BindDialog(ButtonPause.get(), dialogs->DialogPause());
        BindDialog(ButtonGift.get(), dialogs->DialogFreeGift());
    }
    engine::Ref<tessaro::PlayController> board = PlayController;
    // A booster that had a use to spend and spent none refused (Undo with an empty tray, Help
    // with no triple to make): its button shakes.
    auto refusable = [](engine::Button* button, std::int32_t DataGame::*stock, auto use) {
        if (!button) return;
        engine::Ref<engine::Button> ref(button);
        button->onClick.AddListener([ref, stock, use] {
            const std::int32_t before = Preference::Instance().DataGame.*stock;
            use();
            // Refusal is judged by the stock after the call. From 2 to 1 is a use; 2 before and
            // after is a refusal and shakes; 0 before stays still, since there was nothing to
            // spend. This relies on the booster lowering its stock before use() returns.
            if (before > 0 && Preference::Instance().DataGame.*stock == before && ref) RefusalShake::Play(ref->object());
        });
    };
    refusable(ButtonRedo.get(), &DataGame::NumUndo, [board] { if (board) board->Undo(); });
    refusable(ButtonHelp.get(), &DataGame::NumHelp, [board] { if (board) board->Help(); });
    if (ButtonRefresh) ButtonRefresh->onClick.AddListener([board] { if (board) board->RefreshBoard(); });
}

void UiPlay::Update() {
    const auto& data = Preference::Instance().DataGame;
    ShowCount(TextRedo.get(), data.NumUndo, _countsShown);
    ShowCount(TextHelp.get(), data.NumHelp, _countsShown);
    ShowCount(TextRefresh.get(), data.NumRefresh, _countsShown);
    // Set only after all three counts have been written, so the first pass pops none of them.
    _countsShown = true;
}

void UiPlay::ResetGame() {
    // CurrentLevel counts from 0, so a stored 0 reads "Level 1".
    if (TextLevel) TextLevel->SetText("Level " + std::to_string(Preference::Instance().DataGame.CurrentLevel + 1));
    SetProgress(0);
}

// The bar moves from its present fill to the new value over PROGRESS_TIME, but the stars switch at
// once. Thresholds are inclusive: 0.5 gives the first two stars SpStarY and leaves the third on
// SpStarW.
void UiPlay::SetProgress(float progress) {
    if (ImageProgress) {
        engine::Ref<engine::Image> bar = ImageProgress;
        engine::tween::Float(ImageProgress.get(), [bar] { return bar ? bar->fillAmount() : 0.0f; },
                             [bar](float f) { if (bar) bar->SetFillAmount(f); }, progress, PROGRESS_TIME);
    }
    // Bounded by both the three thresholds and the list's size, so fewer wired stars are fine.
    for (std::size_t i = 0; i < 3 && i < ImageStars.size(); ++i)
        if (ImageStars[i]) ImageStars[i]->SetSprite(progress >= STAR_THRESHOLDS[i] ? SpStarY : SpStarW);
}

// An earlier tween has to go first, or it would pull the bar away again. SetProgress then sets the
// stars, and its own tween runs from the value to the same value, so the bar stands still.
void UiPlay::ShowProgressAtRest(float progress) {
    if (ImageProgress) {
        engine::tween::Kill(ImageProgress.get());
        ImageProgress->SetFillAmount(progress);
    }
    SetProgress(progress);
}

const fields::FieldTable<UiPlay>& UiPlay::Fields() {
    static const auto table =
        fields::FieldTable<UiPlay>()
            .Widget("ButtonPause", &UiPlay::ButtonPause, "ButtonPause")
            .Widget("ButtonGift", &UiPlay::ButtonGift, "ButtonGift")
            .Widget("TextLevel", &UiPlay::TextLevel, "LevelPlate/TextLevel")
            .Widget("ButtonRedo", &UiPlay::ButtonRedo, "Boosters/ButtonRedo")
            .Widget("ButtonHelp", &UiPlay::ButtonHelp, "Boosters/ButtonHelp")
            .Widget("ButtonRefresh", &UiPlay::ButtonRefresh, "Boosters/ButtonRefresh")
            .Widget("TextRedo", &UiPlay::TextRedo, "Boosters/ButtonRedo/Badge/TextRedo")
            .Widget("TextHelp", &UiPlay::TextHelp, "Boosters/ButtonHelp/Badge/TextHelp")
            .Widget("TextRefresh", &UiPlay::TextRefresh, "Boosters/ButtonRefresh/Badge/TextRefresh")
            .Widget("ImageProgress", &UiPlay::ImageProgress, "Progress/Fill")
            .Widgets("ImageStars", &UiPlay::ImageStars, "Progress/Star", 3);
    return table;
}

void UiPlay::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    Fields().Describe(*this, out);
    // Shown as what they say rather than where they are.
    out["TextLevel"] = TextLevel ? TextLevel->text() : "";
    // Reports the fill as drawn now, which during a tween still differs from the value last passed
    // to SetProgress.
    out["progress"] = ImageProgress ? ImageProgress->fillAmount() : 0.0f;
}

}  // namespace tessaro
