#pragma once
// Draws draw lists with an SDL_Renderer: over a window (the SDL backend) or over a software
// surface (headless screenshots), so both show the same picture. The game's screen is a
// rectangle of the render target; around it are letterbox bars.
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/backend/render/draw_list.h"
#include "engine/backend/render/text_cache.h"
#include "engine/backend/render/texture_cache.h"

namespace engine {

class Renderer {
public:
    // Not owning: the renderer outlives this object. Initialises SDL_ttf for its own use.
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the target to the bar colour and the screen rectangle to the background; from here
    // on, draw coordinates are relative to the screen rectangle.
    void BeginFrame(const SDL_Rect& screen, Color background, Color bars);
    void Draw(const DrawMesh& mesh);
    void Draw(const DrawText& text);
    void EndFrame();

    // Fingerprint mode: BeginFrame, Draw and EndFrame only fold what they would draw into a hash
    // and draw nothing, so that a loop can tell whether a frame would look like the last one
    // shown without drawing it.
    void SetFingerprintOnly(bool on) { fingerprintOnly_ = on; }
    std::uint64_t fingerprint() const { return fingerprint_; }

    SDL_Renderer* sdl() const { return renderer_; }
    TextCache& texts() { return texts_; }
    TextureCache& pictures() { return pictures_; }
    std::uint64_t trianglesDrawn() const { return triangles_; }

private:
    void SetClip(const std::optional<ScreenClip>& clip);
    SDL_Texture* White();  // a 1 x 1 white picture for plain colour
    void Quad(SDL_Texture* texture, float texW, float texH, const Vector2 (&corners)[4], const Rect& uv, Color color);
    void Triangles(SDL_Texture* texture, float texW, float texH, const std::vector<SDL_Vertex>& vertices,
                   const int* indices, std::size_t indexCount);

    SDL_Renderer* renderer_;
    bool ttfStarted_ = false;
    TextureCache pictures_;
    TextCache texts_;
    TexturePtr white_;
    SDL_Rect screen_{};
    std::optional<ScreenClip> clip_;
    std::uint64_t triangles_ = 0;
    bool fingerprintOnly_ = false;
    std::uint64_t fingerprint_ = 0;
};

}  // namespace engine
