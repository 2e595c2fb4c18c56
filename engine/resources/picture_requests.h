#pragma once
// What the game tells whoever draws about pictures it is going to show or has stopped showing:
// pictures wanted soon (decoded ahead, away from the frame, those asked for together on one
// texture so they draw in one batch), and a moment after which pictures no longer drawn may go
// (a stage or theme change). A window's renderer acts on them between frames; where nothing
// draws (headless runs) they are dropped.
#include <string>
#include <vector>

namespace engine::PictureRequests {

// Resource paths without extension ("Sprites/Tiles/Face0"); missing pictures are skipped.
void Preload(const std::vector<std::string>& paths);
void ReleaseUnused();

struct Pending {
    std::vector<std::vector<std::string>> preloads;  // files on disk, one list per page
    bool release = false;
};
// For the backend: what was asked since the last call.
Pending Take();

}  // namespace engine::PictureRequests
