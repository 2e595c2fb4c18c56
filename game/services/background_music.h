#pragma once
// Plays the calm music loop while the player's music and sound switches are both on, and fades
// it out when the sound switch goes off. The switches are read every frame, as the play screen
// reads the booster stocks; nothing else of the game starts or stops music.
#include <string>

#include "engine/scene/component.h"

namespace tessaro {

class BackgroundMusic : public engine::Component {
public:
    std::string MusicPath = "Audios/Music/bgm_calm";

    void Describe(nlohmann::json& out) const override;

protected:
    void Update() override;

private:
    bool _playing = false;
};

}  // namespace tessaro
