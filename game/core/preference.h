#pragma once
// The owner of the saved record: read from the preference store on first use, written back
// when told to (the root controller does on pause, resume and quit).
#include <memory>
#include <string>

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

    // Tests only: forgets the singleton so that the next Instance() loads afresh from the
    // current engine's store. The game never calls it.
    static void ResetForTests();

private:
    void KeepUnreadableText(const std::string& text);

    static std::unique_ptr<Preference> instance;
    bool _isLoad = false;
};

}  // namespace tessaro
