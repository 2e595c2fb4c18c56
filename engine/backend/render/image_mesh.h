#pragma once
// The triangles of an image widget: simple, nine-sliced or filled (horizontal, vertical, radial),
// mapped onto its rectangle's screen corners (which may be rotated or scaled).
#include "engine/backend/render/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

struct ImageShape {
    Vector2 corners[4];  // screen pixels: lower-left, upper-left, upper-right, lower-right
    Vector2 rectSize;    // layout units
    const SpriteData* sprite = nullptr;  // null: a plain rectangle of the colour
    Color color = Color::white();        // alpha already multiplied by the groups above
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // linear fills only; a radial fill starts at the top
    float fillAmount = 1;
    bool preserveAspect = false;
};

// Appends the image's triangles to `mesh` (whose picture must be the sprite's file).
void BuildImageMesh(const ImageShape& shape, DrawMesh& mesh);

}  // namespace engine
