#pragma once
// Resource-folder paths, without file extensions.
namespace tessaro {

class DATA_RESOURCES {
public:
    class AUDIO {
    public:
        static constexpr const char* BASE = "Audios/Effect/";
        static constexpr const char* EFFECT_CLICK = "Audios/Effect/ss_taptile";
        static constexpr const char* EFFECT_TILE_CLEAN = "Audios/Effect/ss_tile_clean";
        static constexpr const char* EFFECT_GAME_WIN = "Audios/Effect/eff_connect_finish";
        static constexpr const char* EFFECT_GAME_LOSE = "Audios/Effect/lose";
    };
    class DATA {
    public:
        static constexpr const char* BASE = "Data/";
    };
    // Where the layout files of templates live: stages, dialogs and other templates.
    class LAYOUT {
    public:
        static constexpr const char* STAGES = "Layouts/Stages/";
        static constexpr const char* DIALOGS = "Layouts/Dialogs/";
    };
};

}  // namespace tessaro
