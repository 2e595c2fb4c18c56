#pragma once
// The owner of the saved record: read from the preference store on first use, written back on
// pause, resume and quit, and soon after every change: a player killed mid-session keeps what
// was won. A changed record is written at most once a second (a change within the second goes
// out when the second ends, and the loop is asked to wake for it), at once at a win, and never
// when its text is what the store holds. A write the store could not make (a full disk) is not
// taken as saved: it is tried again a second later, and the player is told once per such spell.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/core/data_game.h"

namespace tessaro {

class Preference {
public:
    // The store key of the record.
    std::string DATA = "Tessaro";
    // Where a stored record that could not be read is kept, unchanged, before it is replaced.
    static constexpr const char* UNREADABLE_KEY = "Tessaro.unreadable";

    // The live record; everyone reads and changes it in place.
    tessaro::DataGame DataGame;

    // The singleton, created and loaded on first use.
    static Preference& Instance();

    // First run: writes the defaults at once. Otherwise reads the stored record; fields that
    // cannot be read keep their defaults and the stored text is kept under UNREADABLE_KEY.
    void LoadData();
    // Writes the live record under DATA; does nothing before the record was loaded.
    void SaveData();
    // Writes the record if it changed and the last write is a second old; the root controller
    // calls it every frame.
    void SaveChanges();
    // Writes the record now if its text differs from what the store holds (a win).
    void SaveChangesNow();

    // A level was won at this tap; `unlockLevel` is what its win panel will raise UnlockLevel
    // to. Until the panel shows (and raises it itself), a pause or quit raises it before saving,
    // so a player who leaves in between keeps the win.
    void KeepWinUntilPanel(int unlockLevel) { _winAwaitingPanel = unlockLevel; }
    void WinPanelShown() { _winAwaitingPanel.reset(); }

    // True while the last write of the record failed.
    bool saveFailing() const { return _saveFailing; }
    // True once for each spell of failing writes, for telling the player.
    bool TakeSaveFailureNotice() { return std::exchange(_saveFailureNotice, false); }

    static constexpr double MIN_SECONDS_BETWEEN_SAVES = 1.0;

    // Tests only: forgets the singleton so that the next Instance() loads afresh from the
    // current engine's store. The game never calls it.
    static void ResetForTests();

private:
    void KeepUnreadableText(const std::string& text);
    void Write(std::string text);
    void WakeWhenDue() const;

    static std::unique_ptr<Preference> instance;
    bool _isLoad = false;
    // What the store holds: the text, and the record it was made from (a cheap test for change).
    std::string _savedText;
    tessaro::DataGame _savedRecord;
    double _lastSaveTime = -MIN_SECONDS_BETWEEN_SAVES;
    bool _saveFailing = false;
    std::optional<int> _winAwaitingPanel;
    bool _saveFailureNotice = false;
};

}  // namespace tessaro
