#pragma once
// Where the stages' and dialogs' layout files live, and the resource paths the dialog
// templates are registered under (a template's path is its layout's path).
namespace tessaro::stage_paths {

inline constexpr const char* GAME_ROOT = "Layouts/Stages/GameRoot";
inline constexpr const char* LOAD = "Layouts/Stages/Load";
inline constexpr const char* MAIN = "Layouts/Stages/Main";
inline constexpr const char* PLAY = "Layouts/Stages/Play";

inline constexpr const char* DIALOG_LOAD = "Layouts/Dialogs/DialogLoad";
inline constexpr const char* DIALOG_PAUSE = "Layouts/Dialogs/DialogPause";
inline constexpr const char* DIALOG_FREE_GIFT = "Layouts/Dialogs/DialogFreeGift";
inline constexpr const char* DIALOG_LEVELS = "Layouts/Dialogs/DialogLevels";
inline constexpr const char* DIALOG_THEMES = "Layouts/Dialogs/DialogThemes";

}  // namespace tessaro::stage_paths
