#pragma once
// Draws draw lists with an SDL_Renderer: over a window (the SDL backend) or over a software
// surface (headless screenshots), so both show the same picture. The game's screen is a
// rectangle of the render target; around it are letterbox bars.
#include <cstdint>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/backend/render/draw_list.h"
#include "engine/backend/render/frame_record.h"
#include "engine/backend/render/text_cache.h"
#include "engine/backend/render/texture_cache.h"
#include "engine/ui/sprite.h"

namespace engine {

class Renderer {
public:
    // How draws reach SDL: as the kind of renderer draws best (GPU renderers batch, the software
    // one copies), or batched always (to count a window's draw calls on the software renderer).
    enum class Batching { AsRendererDrawsBest, Always };
    // Not owning: the renderer outlives this object. Initialises SDL_ttf for its own use.
    explicit Renderer(SDL_Renderer* renderer, Batching batching = Batching::AsRendererDrawsBest);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the target to the bar colour and the screen rectangle to the background; from here
    // on, draw coordinates are relative to the screen rectangle.
    void BeginFrame(const SDL_Rect& screen, Color background, Color bars);
    // The same, with a picture filling the bars instead of their colour: laid around the screen
    // at the screen's own size, mirrored at each edge so it runs on without a seam.
    void BeginFrame(const SDL_Rect& screen, Color background, const SpriteData& surroundings);
    // The game's screen size in pixels (the screen rectangle of the frame begun last).
    Vector2 screenSize() const { return {float(screen_.w), float(screen_.h)}; }
    void Draw(const DrawMesh& mesh);
    void Draw(const DrawText& text);
    void EndFrame();

    // Fingerprint mode: BeginFrame, Draw and EndFrame only fold what they would draw into a hash
    // and keep it in a record, drawing nothing, so that a loop can tell whether a frame would
    // look like the last one shown without drawing it.
    void SetFingerprintOnly(bool on) { fingerprintOnly_ = on; }
    std::uint64_t fingerprint() const { return fingerprint_; }
    // Draws the frame last taken in fingerprint mode, as it was asked for (one walk of the
    // scene for a frame that is drawn).
    void DrawRecorded();

    // Pictures whose texture is opaque throughout, drawn at full alpha, replace what is under them
    // without blending (the same pixels, less work for the GPU). On by default; off blends every
    // draw, the picture this is compared with.
    void SetOpaqueUnblended(bool on) { opaqueUnblended_ = on; }

    SDL_Renderer* sdl() const { return renderer_; }
    TextCache& texts() { return texts_; }
    TextureCache& pictures() { return pictures_; }
    std::uint64_t trianglesDrawn() const { return triangles_; }
    // Draw calls handed to SDL in the current (or last) frame.
    std::uint64_t batchesDrawn() const { return batches_; }
    bool batching() const { return batching_; }

private:
    // Where a picture lies on its texture: its top-left corner and size, in texels.
    struct Source {
        SDL_Texture* texture = nullptr;
        float x = 0, y = 0, width = 1, height = 1;
        float textureWidth = 1, textureHeight = 1;
        float scaleX = 1, scaleY = 1;  // texels per picture pixel
        bool opaque = false;           // every texel of the texture is opaque
        // Picture pixels (origin bottom-left) to normalised texture coordinates.
        SDL_FPoint At(float px, float py) const;
    };
    struct QuadShape {
        bool rectangle = false, mirrored = false, upright = false;
        double angle = 0;  // degrees, of the drawn top edge
        SDL_FRect dst{};   // the unturned rectangle about the quad's centre
    };
    struct Batch {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    void SetClip(const std::optional<ScreenClip>& clip);
    // How a draw of the source meets the screen: replacing it where it is opaque at full alpha.
    SDL_BlendMode BlendFor(const Source& source, bool fullAlpha) const;
    SDL_Texture* White();  // a 1 x 1 white picture for plain colour
    static std::optional<QuadShape> ShapeOf(const Vector2 (&corners)[4]);
    static SDL_FRect SourceRect(const Source& source, const Rect& uv);
    void Quad(const Source& source, const Vector2 (&corners)[4], const Rect& uv, Color color);
    void QuadTriangles(const Source& source, const Vector2 (&corners)[4], const Rect& uv, SDL_Color color);
    void PlainRect(const QuadShape& shape, const Vector2 (&corners)[4], SDL_Color color);
    void UprightCopy(const Source& source, const QuadShape& shape, const Rect& uv, SDL_Color color);
    void Copy(const Source& source, SDL_FRect src, const SDL_FRect& dst, double angle, bool mirrored, SDL_Color color);
    void Triangles(const Source& source, const std::vector<SDL_Vertex>& vertices, const int* indices,
                   std::size_t indexCount);
    void Flush();  // draws the batch so far

    SDL_Renderer* renderer_;
    bool ttfStarted_ = false;
    TextureCache pictures_;
    TextCache texts_;
    TexturePtr white_;
    SDL_Rect screen_{};
    std::optional<ScreenClip> clip_;
    std::uint64_t triangles_ = 0;
    std::uint64_t batches_ = 0;
    bool batching_ = false;
    Batch batch_;
    bool opaqueUnblended_ = true;
    bool fingerprintOnly_ = false;
    std::uint64_t fingerprint_ = 0;
    FrameRecord record_;
};

}  // namespace engine
