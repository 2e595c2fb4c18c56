#pragma once
// A demonstration stage for the tab pager: five pages, each with a vertical list of rows, under
// a bar of page buttons. Swiping across turns the page, swiping up and down scrolls the page's
// list. The program opens it with `tessaro --demo pager` instead of the game.
namespace engine {
class Engine;
}

namespace tessaro {

inline constexpr const char* DEMO_PAGER_STAGE = "DemoPager";
inline constexpr const char* DEMO_PAGER_LAYOUT = "Layouts/Stages/DemoPager";
inline constexpr const char* DEMO_PAGER_ROW_LAYOUT = "Layouts/Templates/DemoPagerRow";

// Rows in each page's list.
inline constexpr int DEMO_PAGER_ROWS = 24;

void BuildDemoPagerStage();
// Registers the demonstration stages (named "Demo" followed by the demo's name) with the engine.
void RegisterDemoStages(engine::Engine& engine);

}  // namespace tessaro
