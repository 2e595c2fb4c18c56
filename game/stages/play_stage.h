#pragma once
// The Play stage: the board, the tray and the play screen, with the play controller that runs
// every game of the session; and the templates that stage creates objects from.
namespace tessaro {

void BuildPlayStage();
void RegisterPlayTemplates();

}  // namespace tessaro
