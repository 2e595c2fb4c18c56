#pragma once
// Where the game in progress is kept: a key of its own in the preference store, beside the
// record (whose form does not change), so it is written atomically and, in the browser, synced
// with the record's storage. Written with the record's rules: a change within a second of the
// last write (never more often), at once at a new game, a win or a loss, and whatever is waiting
// at pause, hide and quit; a change that has to wait asks the loop to wake when it is due. The
// record is written first, so that the store never holds a game that is further on than the
// record beside it. A write the store could not make is tried again a second later (the record,
// in the same store, tells the player).
#include <optional>
#include <string>

#include "game/board/kept/kept_game.h"

namespace tessaro {

class KeptGameStore {
public:
    static constexpr const char* KEY = "Tessaro.game";
    // The last kept game that could not be played, as it was, for whoever looks into why.
    static constexpr const char* SET_ASIDE_KEY = "Tessaro.game.unreadable";
    static constexpr double MIN_SECONDS_BETWEEN_WRITES = 1.0;

    // The kept game, or none when nothing is kept or what is kept is not a kept game of this
    // form (then it is set aside with a warning).
    std::optional<KeptGame> Take();
    // The game taken cannot be played on (`reason`): it goes aside with one warning.
    void SetAside(const std::string& reason);

    // The game as it stands. A change is written at once when `now`, else once the last write
    // is a second old.
    void Keep(const KeptGame& game, bool now);
    // Writes a waiting change (pause, hide, quit, or its second has passed).
    void Flush();

    bool pending() const { return _pending; }

private:
    void Write();

    std::optional<KeptGame> _kept;  // the latest game handed in
    std::string _takenText;         // the text Take read
    std::string _storedText;        // what the store holds under KEY
    bool _pending = false;
    double _lastWrite = -MIN_SECONDS_BETWEEN_WRITES;
};

}  // namespace tessaro
