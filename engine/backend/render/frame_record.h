#pragma once
// A frame as the renderer was asked to draw it, kept while its fingerprint is taken: a frame
// that differs from the last one shown is then drawn from the record, without walking the scene
// a second time. The storage of one frame is reused by the next.
#include <cstddef>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/backend/render/draw_list.h"
#include "engine/ui/sprite.h"

namespace engine {

class FrameRecord {
public:
    // A new frame: what BeginFrame was given.
    void Begin(const SDL_Rect& screen, Color background, Color bars);
    void Surroundings(const SpriteData& surroundings) { surroundings_ = surroundings; }
    void Add(const DrawMesh& mesh);
    void Add(const DrawText& text);

    const SDL_Rect& screen() const { return screen_; }
    Color background() const { return background_; }
    Color bars() const { return bars_; }
    const std::optional<SpriteData>& surroundings() const { return surroundings_; }
    // The draws in the order they were made.
    template <class MeshFn, class TextFn>
    void ForEach(MeshFn&& mesh, TextFn&& text) const {
        std::size_t m = 0, t = 0;
        for (const bool isText : order_) {
            if (isText) text(texts_[t++]);
            else mesh(meshes_[m++]);
        }
    }

private:
    SDL_Rect screen_{};
    Color background_, bars_;
    std::optional<SpriteData> surroundings_;
    // Only the first meshCount_ / textCount_ belong to this frame; the rest keep their storage.
    std::vector<DrawMesh> meshes_;
    std::vector<DrawText> texts_;
    std::size_t meshCount_ = 0, textCount_ = 0;
    std::vector<bool> order_;  // true: the next text, false: the next mesh
};

}  // namespace engine
