/*
 * Copies a frame's draws into reused storage; Begin must precede the frame's Adds, as it resets
 * the counts they fill from.
 */
#include "engine/backend/render/frame_record.h"

namespace engine {
namespace {

template <class T>
void Keep(std::vector<T>& items, std::size_t& count, const T& item) {
    // Assigning over a kept element reuses its vectors' and strings' storage.
    if (count < items.size()) items[count] = item;
    else items.push_back(item);
    ++count;
}

}  // namespace

void FrameRecord::Begin(const SDL_Rect& screen, Color background, Color bars) {
    screen_ = screen;
    background_ = background;
    bars_ = bars;
    surroundings_.reset();
    // After a frame of five meshes, the next frame's first five overwrite them and a sixth is
    // appended.
    meshCount_ = textCount_ = 0;
    order_.clear();
}

void FrameRecord::Add(const DrawMesh& mesh) {
    Keep(meshes_, meshCount_, mesh);
    order_.push_back(false);
}

void FrameRecord::Add(const DrawText& text) {
    Keep(texts_, textCount_, text);
    order_.push_back(true);
}

}  // namespace engine
