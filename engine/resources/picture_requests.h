#pragma once
// What the game tells whoever draws about pictures it is going to show or has stopped showing:
// pictures wanted soon (decoded ahead, away from the frame, those asked for together on one
// texture so they draw in one batch), and a moment after which pictures no longer drawn may go
// (a stage or theme change). A window's renderer takes them as they are asked; where nothing
// draws ahead (headless runs, whose screenshots decode what they draw) they are ignored.
#include <functional>
#include <string>
#include <vector>

namespace engine::PictureRequests {

// Resource paths without extension ("Sprites/Tiles/Face0"); missing pictures are skipped.
void Preload(const std::vector<std::string>& paths);
void ReleaseUnused();

// For the backend: where requests go (files on disk, one list per page); empty ones to ignore them.
struct Handler {
    std::function<void(std::vector<std::string> files)> preload;
    std::function<void()> releaseUnused;
};
void SetHandler(Handler handler);

}  // namespace engine::PictureRequests
