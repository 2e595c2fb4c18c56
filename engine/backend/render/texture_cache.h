#pragma once
// Pictures as textures of one renderer. A picture is decoded when it is first drawn, unless it
// was asked for ahead (Preload): then it is decoded away from the frame and uploaded between
// frames, and pictures asked for together share one texture (a page) so that they draw in one
// batch. Textures nothing draws any more are let go: soon after a release request (a stage or
// theme change), else after a long while unused.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/render/picture_decoder.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct TextureDeleter {
    void operator()(SDL_Texture* t) const;
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);

    struct Entry {
        SDL_Texture* texture = nullptr;  // null when the file could not be read
        int width = 0, height = 0;       // the picture's, in its own pixels
        int x = 0, y = 0;                // its top-left corner on the texture, in texels
        int textureWidth = 0, textureHeight = 0;
        float scaleX = 1, scaleY = 1;    // texels per picture pixel
        bool opaque = false;             // every texel of its texture is opaque: drawn unblended
    };
    // Marks the picture drawn in this frame. A file that cannot be decoded is reported once and
    // then skipped.
    const Entry& Get(const std::string& file);

    // Texels per picture pixel for pictures decoded from now on (at most 1): the screen's size
    // over the design canvas's.
    void SetDetail(float scale);
    // Decodes the files ahead, on one page when several; files already held are skipped.
    void Preload(std::vector<std::string> files);
    // Uploads the pages decoded so far (where there are no worker threads, decodes first for at
    // most `seconds`).
    void Upload(double seconds);
    // Uploads every page asked for, waiting for their decoding.
    void UploadAll();
    // For the next frames drawn, lets go of textures those frames do not draw.
    void ReleaseUnused();
    // Whether a texture goes if one more frame is drawn without it (a window at rest draws that
    // frame, so that what a closed dialog showed does not wait for the next thing to move).
    bool ReleaseWaiting() const;
    // Ends a drawn frame: releases what the rules above say.
    void EndFrame();
    void Clear();

    std::size_t textures() const { return pages_.size(); }
    // What the textures held take on the device: four bytes a texel.
    std::size_t bytes() const;
    bool Holds(const std::string& file) const;
    // Frames drawn after a release request during which unused textures go.
    static constexpr std::uint64_t kReleaseWindow = 120;
    // Frames after which a texture nothing drew goes anyway.
    static constexpr std::uint64_t kUnusedLimit = 1800;

private:
    struct Page {
        TexturePtr texture;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
        bool drawn = false;
        bool opaque = false;
    };
    struct Slot {
        Entry entry;
        std::shared_ptr<Page> page;  // null for a file that could not be read
    };
    void Adopt(DecodedPage decoded);
    void ReleasePage(const std::shared_ptr<Page>& page);

    SDL_Renderer* renderer_;
    std::unique_ptr<PictureDecoder> decoder_;
    std::map<std::string, Slot> files_;
    std::vector<std::shared_ptr<Page>> pages_;
    std::uint64_t frame_ = 1;
    std::uint64_t releaseUntil_ = 0;
};

}  // namespace engine
