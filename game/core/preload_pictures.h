#pragma once
// Asks, as its stage starts, for the pictures the next stage shows first, so that they are ready
// when it opens: the Load stage's half second covers the Play stage's decoding.
#include <string>
#include <vector>

#include "game/core/base_controller.h"

namespace tessaro {

class PreloadPictures : public BaseController {
public:
    // The next stage's screen art, drawn together (one texture).
    std::vector<std::string> ScreenArt;

protected:
    void Start() override;
};

}  // namespace tessaro
