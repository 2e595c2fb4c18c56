#include "engine/backend/render/renderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

Uint8 Channel(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
std::uint32_t Rgba(Color c) {
    return std::uint32_t(Channel(c.r)) << 24 | std::uint32_t(Channel(c.g)) << 16 | std::uint32_t(Channel(c.b)) << 8 |
           Channel(c.a);
}

float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer), pictures_(renderer), texts_(renderer) {
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) Log::Error("SDL_ttf: {}; texts will not show", TTF_GetError());
}

Renderer::~Renderer() {
    texts_.Clear();
    pictures_.Clear();
    if (ttfStarted_) TTF_Quit();
}

void Renderer::BeginFrame(const SDL_Rect& screen, Color background, Color bars) {
    screen_ = screen;
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color b = ToSdl(bars);
    SDL_SetRenderDrawColor(renderer_, b.r, b.g, b.b, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetViewport(renderer_, &screen_);
    SDL_Color bg = ToSdl(background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_Rect whole{0, 0, screen_.w, screen_.h};
    SDL_RenderFillRect(renderer_, &whole);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Renderer::SetClip(const std::optional<ScreenClip>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    int x0 = int(std::floor(clip->x)), y0 = int(std::floor(clip->y));
    int x1 = int(std::ceil(clip->x + clip->width)), y1 = int(std::ceil(clip->y + clip->height));
    // An empty clip hides everything; SDL treats a zero-size rect as "no clip", so keep one pixel
    // outside the screen instead.
    SDL_Rect r = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void Renderer::Draw(const DrawMesh& mesh) {
    if (mesh.vertices.empty() || mesh.indices.size() < 3) return;
    SDL_Texture* texture = nullptr;
    float texW = 1, texH = 1;
    if (!mesh.picture.empty()) {
        const auto& entry = pictures_.Get(mesh.picture);
        if (!entry.texture) return;
        texture = entry.texture;
        texW = float(entry.width);
        texH = float(entry.height);
    }
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(mesh.vertices.size());
    // (texH - y) / texH rather than 1 - y / texH: the software renderer truncates texel positions,
    // and the latter lands a hair below whole texels (a nine-slice border then grows by one texel).
    for (const auto& v : mesh.vertices)
        vertices.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x / texW, (texH - v.uv.y) / texH}});
    SetClip(mesh.clip);
    if (SDL_RenderGeometry(renderer_, texture, vertices.data(), int(vertices.size()), mesh.indices.data(),
                           int(mesh.indices.size())) == 0)
        triangles_ += mesh.indices.size() / 3;
}

void Renderer::Draw(const DrawText& t) {
    if (t.text.empty() || t.color.a <= 0 || t.rectSize.x <= 0 || t.rectSize.y <= 0) return;
    // corners: lower-left, upper-left, upper-right, lower-right
    Vector2 ll = t.corners[0], ul = t.corners[1], ur = t.corners[2];
    float widthPx = Distance(ur, ul), heightPx = Distance(ul, ll);
    float scale = heightPx / t.rectSize.y;  // screen pixels per layout unit
    if (scale <= 0 || widthPx <= 0) return;
    int pixelSize = int(std::lround(t.fontSize * scale));
    if (pixelSize < 1) return;

    int column = int(t.alignment) % 3;  // left, centre, right
    int row = int(t.alignment) / 3;     // upper, middle, lower
    TextKey key;
    key.text = t.text;
    key.fontFile = t.fontFile;
    key.pixelSize = pixelSize;
    key.wrapWidth = std::max(1, int(std::floor(widthPx)));
    key.align = column;
    key.rgb = Rgba(t.color) >> 8;
    if (t.outlineWidth > 0) {
        key.outline = std::max(1, int(std::lround(t.outlineWidth * scale)));
        key.outlineRgba = Rgba(Color{t.outlineColor.r, t.outlineColor.g, t.outlineColor.b, 1});
    }
    const auto& entry = texts_.Get(key);
    if (!entry.texture) return;

    // Place the texture in the rect's own pixel frame, then map that frame onto the corners.
    float w = float(entry.width), h = float(entry.height);
    float x0 = column == 0 ? 0 : column == 1 ? (widthPx - w) / 2 : widthPx - w;
    float y0 = row == 0 ? 0 : row == 1 ? (heightPx - h) / 2 : heightPx - h;
    // The outline grows the texture on every side; keep the glyph bodies where they would be.
    float grow = float(key.outline);
    x0 += column == 0 ? -grow : column == 2 ? grow : 0;
    y0 += row == 0 ? -grow : row == 2 ? grow : 0;
    Vector2 across = (ur - ul) / widthPx, down = (ll - ul) / heightPx;
    auto at = [&](float x, float y) { return ul + across * x + down * y; };
    Vector2 p[4] = {at(x0, y0), at(x0 + w, y0), at(x0 + w, y0 + h), at(x0, y0 + h)};
    SDL_Color c{255, 255, 255, Channel(t.color.a)};
    SDL_Vertex v[4] = {{{p[0].x, p[0].y}, c, {0, 0}},
                       {{p[1].x, p[1].y}, c, {1, 0}},
                       {{p[2].x, p[2].y}, c, {1, 1}},
                       {{p[3].x, p[3].y}, c, {0, 1}}};
    int indices[6] = {0, 1, 2, 0, 2, 3};
    SetClip(t.clip);
    if (SDL_RenderGeometry(renderer_, entry.texture, v, 4, indices, 6) == 0) triangles_ += 2;
}

void Renderer::EndFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.EndFrame();
}

}  // namespace engine
