#include "engine/backend/render/renderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

// FNV-1a over the bytes of what a frame draws.
void Fold(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ULL;
    }
}
template <typename T>
void Fold(std::uint64_t& h, const T& value) {
    Fold(h, &value, sizeof value);
}
void Fold(std::uint64_t& h, const std::string& text) {
    Fold(h, text.size());
    Fold(h, text.data(), text.size());
}
void Fold(std::uint64_t& h, const std::optional<ScreenClip>& clip) {
    Fold(h, clip.has_value());
    if (clip) Fold(h, *clip);
}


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
    white_.reset();
    if (ttfStarted_) TTF_Quit();
}

void Renderer::BeginFrame(const SDL_Rect& screen, Color background, Color bars) {
    if (fingerprintOnly_) {
        fingerprint_ = 14695981039346656037ULL;
        Fold(fingerprint_, screen);
        Fold(fingerprint_, background);
        Fold(fingerprint_, bars);
        return;
    }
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
    clip_ = clip;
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

namespace {

// SDL 2.26's software triangle filler overflows (and crashes) when twice a triangle's area times
// the texture's larger side passes about 2^29; bigger triangles are split until they are safe.
constexpr double kTriangleBudget = double(1 << 27);

double TwiceArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return std::abs(double(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                    double(c.position.x - a.position.x) * (b.position.y - a.position.y));
}

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid = [](Uint8 x, Uint8 y) { return Uint8((int(x) + int(y) + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b), mid(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

float DistanceSquared(const SDL_FPoint& a, const SDL_FPoint& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Appends the triangle, split at its longest edge while it is too big for the software filler.
void AppendSafeTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double texSide,
                        std::vector<SDL_Vertex>& out, int depth = 0) {
    if (depth < 16 && TwiceArea(a, b, c) * texSide > kTriangleBudget) {
        float ab = DistanceSquared(a.position, b.position), bc = DistanceSquared(b.position, c.position),
              ca = DistanceSquared(c.position, a.position);
        if (ab >= bc && ab >= ca) {
            SDL_Vertex m = Midpoint(a, b);
            AppendSafeTriangle(a, m, c, texSide, out, depth + 1);
            AppendSafeTriangle(m, b, c, texSide, out, depth + 1);
        } else if (bc >= ca) {
            SDL_Vertex m = Midpoint(b, c);
            AppendSafeTriangle(a, b, m, texSide, out, depth + 1);
            AppendSafeTriangle(a, m, c, texSide, out, depth + 1);
        } else {
            SDL_Vertex m = Midpoint(c, a);
            AppendSafeTriangle(a, b, m, texSide, out, depth + 1);
            AppendSafeTriangle(m, b, c, texSide, out, depth + 1);
        }
        return;
    }
    out.insert(out.end(), {a, b, c});
}

}  // namespace

SDL_Texture* Renderer::White() {
    if (!white_) {
        white_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1));
        if (white_) {
            const Uint32 pixel = 0xffffffff;
            SDL_UpdateTexture(white_.get(), nullptr, &pixel, 4);
            SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
        }
    }
    return white_.get();
}

void Renderer::Triangles(SDL_Texture* texture, float texW, float texH, const std::vector<SDL_Vertex>& vertices,
                         const int* indices, std::size_t indexCount) {
    std::vector<SDL_Vertex> safe;
    safe.reserve(indexCount);
    double side = std::max(texW, texH);
    for (std::size_t i = 0; i + 2 < indexCount; i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        int n = int(vertices.size());
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        AppendSafeTriangle(vertices[a], vertices[b], vertices[c], side, safe);
    }
    if (!safe.empty() && SDL_RenderGeometry(renderer_, texture, safe.data(), int(safe.size()), nullptr, 0) == 0)
        triangles_ += safe.size() / 3;
}

// A rectangle (rotated or mirrored) goes through SDL_RenderCopyExF, which every renderer draws
// exactly; other shapes become triangles.
void Renderer::Quad(SDL_Texture* texture, float texW, float texH, const Vector2 (&c)[4], const Rect& uv, Color color) {
    // corners: lower-left, upper-left, upper-right, lower-right
    Vector2 ll = c[0], ul = c[1], ur = c[2], lr = c[3];
    Vector2 across = ur - ul, down = ll - ul;
    float width = across.Length(), height = down.Length();
    if (width < 1e-3f || height < 1e-3f) return;
    bool rectangle = std::abs(across.x * down.x + across.y * down.y) <= 1e-3f * width * height &&
                     ((ul + across + down) - lr).Length() <= 0.01f * std::max(width, height) + 0.01f;
    SDL_Color col = ToSdl(color);
    // Picture pixels (origin bottom-left) to SDL's source rectangle (origin top-left).
    float sx = uv.x, sy = texH - (uv.y + uv.height);
    if (!rectangle) {
        auto vertex = [&](Vector2 p, float fx, float fy) {
            return SDL_Vertex{{p.x, p.y}, col, {(sx + uv.width * fx) / texW, (sy + uv.height * fy) / texH}};
        };
        std::vector<SDL_Vertex> v{vertex(ll, 0, 1), vertex(ul, 0, 0), vertex(ur, 1, 0), vertex(lr, 1, 1)};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        Triangles(texture, texW, texH, v, indices, 6);
        return;
    }
    // Mirrored when the corners turn the other way round (a negative scale on one axis).
    bool mirrored = across.x * down.y - across.y * down.x < 0;
    Vector2 top = mirrored ? ul - ur : across;  // the drawn top edge, left to right
    double angle = std::atan2(double(top.y), double(top.x)) * 180.0 / 3.14159265358979323846;
    bool upright = std::abs(angle) < 1e-3;
    Vector2 centre = (ul + lr) / 2;
    SDL_FRect dst{centre.x - width / 2, centre.y - height / 2, width, height};

    if (texture == white_.get()) {
        if (!upright) {  // a turned plain rectangle: two untextured triangles
            auto vertex = [&](Vector2 p) { return SDL_Vertex{{p.x, p.y}, col, {0, 0}}; };
            SDL_Vertex v[4] = {vertex(ll), vertex(ul), vertex(ur), vertex(lr)};
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            if (SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6) == 0) triangles_ += 2;
            return;
        }
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        if (SDL_RenderFillRectF(renderer_, &dst) == 0) triangles_ += 2;
        return;
    }
    if (!upright && clip_) {
        // SDL clips turned copies by whole source texels; triangles clip exactly.
        auto vertex = [&](Vector2 p, float fx, float fy) {
            return SDL_Vertex{{p.x, p.y}, col, {(sx + uv.width * fx) / texW, (sy + uv.height * fy) / texH}};
        };
        std::vector<SDL_Vertex> v{vertex(ll, 0, 1), vertex(ul, 0, 0), vertex(ur, 1, 0), vertex(lr, 1, 1)};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        Triangles(texture, texW, texH, v, indices, 6);
        return;
    }
    float srcX = sx, srcY = sy, srcW = uv.width, srcH = uv.height;
    if (upright) {
        // Crop to the clip and the screen here, in fractions of a texel: SDL would crop the source
        // by whole texels, and a thin sliver of a stretched picture would vanish.
        float x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
        float cx0 = 0, cy0 = 0, cx1 = float(screen_.w), cy1 = float(screen_.h);
        if (clip_) {
            cx0 = std::max(cx0, clip_->x);
            cy0 = std::max(cy0, clip_->y);
            cx1 = std::min(cx1, clip_->x + clip_->width);
            cy1 = std::min(cy1, clip_->y + clip_->height);
        }
        float nx0 = std::max(x0, cx0), ny0 = std::max(y0, cy0), nx1 = std::min(x1, cx1), ny1 = std::min(y1, cy1);
        if (nx1 <= nx0 || ny1 <= ny0) return;
        float kx = srcW / dst.w, ky = srcH / dst.h;
        if (mirrored) {
            srcX += (x1 - nx1) * kx;
        } else {
            srcX += (nx0 - x0) * kx;
        }
        srcY += (ny0 - y0) * ky;
        srcW = (nx1 - nx0) * kx;
        srcH = (ny1 - ny0) * ky;
        dst = {nx0, ny0, nx1 - nx0, ny1 - ny0};
        SDL_RenderSetClipRect(renderer_, nullptr);  // cropped already
    }
    int ix0 = int(std::floor(srcX + 0.5f)), iy0 = int(std::floor(srcY + 0.5f));
    int ix1 = std::max(ix0 + 1, int(std::floor(srcX + srcW + 0.5f)));
    int iy1 = std::max(iy0 + 1, int(std::floor(srcY + srcH + 0.5f)));
    SDL_Rect src{ix0, iy0, ix1 - ix0, iy1 - iy0};
    SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(texture, col.a);
    if (SDL_RenderCopyExF(renderer_, texture, &src, &dst, upright ? 0.0 : angle, nullptr,
                          mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) == 0)
        triangles_ += 2;
    if (upright) SetClip(clip_);
}

void Renderer::Draw(const DrawMesh& mesh) {
    if (fingerprintOnly_) {
        Fold(fingerprint_, mesh.picture);
        for (const auto& q : mesh.quads) Fold(fingerprint_, q);
        for (const auto& v : mesh.vertices) Fold(fingerprint_, v);
        if (!mesh.indices.empty()) Fold(fingerprint_, mesh.indices.data(), mesh.indices.size() * sizeof(int));
        Fold(fingerprint_, mesh.clip);
        return;
    }
    if (mesh.quads.empty() && mesh.indices.size() < 3) return;
    SDL_Texture* texture = nullptr;
    float texW = 1, texH = 1;
    if (!mesh.picture.empty()) {
        const auto& entry = pictures_.Get(mesh.picture);
        if (!entry.texture) return;
        texture = entry.texture;
        texW = float(entry.width);
        texH = float(entry.height);
    } else {
        texture = White();
        if (!texture) return;
    }
    SetClip(mesh.clip);
    for (const auto& q : mesh.quads) {
        Rect uv = mesh.picture.empty() ? Rect{0, 0, 1, 1} : q.uv;
        Quad(texture, texW, texH, q.corners, uv, q.color);
    }
    if (mesh.indices.size() >= 3) {
        std::vector<SDL_Vertex> vertices;
        vertices.reserve(mesh.vertices.size());
        // (texH - y) / texH rather than 1 - y / texH: the software renderer truncates texel
        // positions, and the latter lands a hair below whole texels.
        for (const auto& v : mesh.vertices) {
            Vector2 uv = mesh.picture.empty() ? Vector2{0.5f, 0.5f} : v.uv;
            vertices.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {uv.x / texW, (texH - uv.y) / texH}});
        }
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        Triangles(texture, texW, texH, vertices, mesh.indices.data(), mesh.indices.size());
    }
}

void Renderer::Draw(const DrawText& t) {
    if (fingerprintOnly_) {
        Fold(fingerprint_, t.corners);
        Fold(fingerprint_, t.rectSize);
        Fold(fingerprint_, t.text);
        Fold(fingerprint_, t.fontFile);
        Fold(fingerprint_, t.fontSize);
        Fold(fingerprint_, t.alignment);
        Fold(fingerprint_, t.color);
        Fold(fingerprint_, t.outlineWidth);
        Fold(fingerprint_, t.outlineColor);
        Fold(fingerprint_, t.clip);
        return;
    }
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
    Vector2 corners[4] = {at(x0, y0 + h), at(x0, y0), at(x0 + w, y0), at(x0 + w, y0 + h)};
    SetClip(t.clip);
    Quad(entry.texture, w, h, corners, Rect{0, 0, w, h}, Color{1, 1, 1, t.color.a});
}

void Renderer::EndFrame() {
    if (fingerprintOnly_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.EndFrame();
}

}  // namespace engine
