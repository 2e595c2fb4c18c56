#pragma once
// The floor's same-content screen: the pictures of the game's first Play screen packed onto the
// same pages (one texture each, asked for by file lists), its texts rendered once by SDL_ttf, and
// a frame drawn as one SDL_RenderGeometry call per page and per text, the least a renderer that
// shows this content can do. Nothing of the game's code: plain SDL.
#include <SDL.h>

#include <string>
#include <vector>

struct FloorPicture {
    std::string file;
    SDL_Rect place;  // on its page, in texels
};

struct FloorPage {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::vector<FloorPicture> pictures;
};

struct FloorText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

class FloorScreen {
public:
    struct Text {
        std::string text;
        int size = 48;  // design pixels
    };
    // `pages`: PNG files, one list per page; pictures and texts at `detail` (texels per pixel).
    // `moving`: the pictures a frame of play shows besides the tiles (a file as often as it shows).
    FloorScreen(SDL_Renderer* renderer, const std::vector<std::vector<std::string>>& pages, float detail,
                const std::string& font, const std::vector<Text>& texts, std::vector<std::string> moving);
    ~FloorScreen();
    FloorScreen(const FloorScreen&) = delete;
    FloorScreen& operator=(const FloorScreen&) = delete;

    bool ok() const { return ok_; }
    // The still frame (quads = 0): every picture once, laid out in a grid, the texts over them.
    // A frame of play: the moving pictures of the other pages, the texts, and `quads` from the
    // last page turning a little at time t (a board's tiles: face, picture and dim each).
    void Draw(double t, int quads);
    std::size_t textureBytes() const;

private:
    SDL_Renderer* renderer_;
    std::vector<FloorPage> pages_;
    std::vector<FloorText> texts_;
    std::vector<std::string> moving_;
    bool ok_ = true;
};
