#pragma once
// The Main stage: a title screen with its controller. Nothing opens it in the current flow.
namespace tessaro {

void BuildMainStage();

}  // namespace tessaro
