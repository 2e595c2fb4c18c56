#pragma once
// The page the game runs in, in a browser (the desktop window has none): what the game tells it.
namespace platform {

class HostPage {
public:
    virtual ~HostPage() = default;
    // Whether the player is between levels (a result panel, the level list, the main screen):
    // the only moments the page may offer a new build, whose taking restarts the game.
    virtual void SetBetweenLevels(bool between) = 0;
};

}  // namespace platform
