/*
 * Draws image meshes and texts through an SDL_Renderer or, while fingerprintOnly_ is set, hashes
 * and records them without drawing. A frame is BeginFrame(), the Draw() calls in painting order,
 * then EndFrame(); DrawRecorded() replays a recorded frame through the same calls. Draw() turns
 * its input into a Source and screen corners, and Quad() picks the route: triangles gathered in
 * batch_ when batching_ is on, otherwise mostly one SDL copy or fill per rectangle. The batch
 * holds one texture, one blend mode and one clip, so Flush() has to run before any of them, or the
 * viewport, changes.
 */
#include "engine/backend/render/renderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <utility>
#include <cmath>

#include "engine/core/log.h"
#include "engine/resources/later_files.h"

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
// Hashes the value's raw bytes, so it suits plain data only: a type holding pointers would hash
// addresses. Strings and optional clips have overloads of their own for that reason.
template <typename T>
void Fold(std::uint64_t& h, const T& value) {
    Fold(h, &value, sizeof value);
}
void Fold(std::uint64_t& h, const std::string& text) {
    // The length goes in first, so that "ab" then "c" differs from "a" then "bc".
    Fold(h, text.size());
    Fold(h, text.data(), text.size());
}
void Fold(std::uint64_t& h, const std::optional<ScreenClip>& clip) {
    Fold(h, clip.has_value());
    if (clip) Fold(h, *clip);
}


// Clamped before the conversion, as a float outside a Uint8's range has no defined result. Rounds
// to nearest: 0.5 gives 128.
Uint8 Channel(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
// Red is the top byte and alpha the lowest: opaque red is 0xff0000ff.
std::uint32_t Rgba(Color c) {
    return std::uint32_t(Channel(c.r)) << 24 | std::uint32_t(Channel(c.g)) << 16 | std::uint32_t(Channel(c.b)) << 8 |
           Channel(c.a);
}

float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }


}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, Batching batching)
    : renderer_(renderer), pictures_(renderer), texts_(renderer) {
    // The software renderer draws rectangles by copying (smoothly scaled, exactly placed) and
    // triangles without smoothing: it keeps a draw per picture. GPU renderers batch.
    SDL_RendererInfo info;
    // A renderer whose info cannot be read is treated like the software one and does not batch
    // unless told to.
    batching_ = batching == Batching::Always ||
                (SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE));
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) Log::Error("SDL_ttf: {}; texts will not show", TTF_GetError());
}

Renderer::~Renderer() {
    // TTF_Quit() comes last, so that nothing made with SDL_ttf is released after the library has
    // shut down.
    texts_.Clear();
    pictures_.Clear();
    white_.reset();
    if (ttfStarted_) TTF_Quit();
}

void Renderer::BeginFrame(const SDL_Rect& screen, Color background, Color bars) {
    if (fingerprintOnly_) {
        screen_ = screen;
        record_.Begin(screen, background, bars);
        // Starts afresh each frame, so that two frames with the same content end with the same
        // value.
        fingerprint_ = 14695981039346656037ULL;
        Fold(fingerprint_, screen);
        Fold(fingerprint_, background);
        Fold(fingerprint_, bars);
        // Pictures drawn as nothing until they arrived are drawn now: the frame is not the last one.
        Fold(fingerprint_, LaterFiles::ArrivalCount());
        return;
    }
    screen_ = screen;
    batches_ = 0;
    // clip_ mirrors the clip set in SDL. Both are reset together, because SetClip() compares
    // against clip_ to decide whether there is anything to do.
    clip_.reset();
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color b = ToSdl(bars), bg = ToSdl(background);
    int outputW = 0, outputH = 0;
    // On a 1280x720 output a screen of {0, 0, 1280, 720} has no bars and {160, 0, 960, 720} does.
    // If the size cannot be read, bars are assumed.
    const bool noBars = SDL_GetRendererOutputSize(renderer_, &outputW, &outputH) == 0 && screen.x <= 0 &&
                        screen.y <= 0 && screen.x + screen.w >= outputW && screen.y + screen.h >= outputH;
    // The clear paints the screen too when the bars look like it or there are none.
    const bool oneColour = noBars || (b.r == bg.r && b.g == bg.g && b.b == bg.b);
    const SDL_Color first = noBars ? bg : b;
    SDL_SetRenderDrawColor(renderer_, first.r, first.g, first.b, 255);
    SDL_RenderClear(renderer_);
    // From here on coordinates count from the screen's upper-left corner, not the output's.
    SDL_RenderSetViewport(renderer_, &screen_);
    if (!oneColour) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_Rect whole{0, 0, screen_.w, screen_.h};
        SDL_RenderFillRect(renderer_, &whole);
    }
    // The fills and untextured triangles of PlainRect() use this mode; translucent colours depend
    // on it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Renderer::BeginFrame(const SDL_Rect& screen, Color background, const SpriteData& surroundings) {
    // Black bars are what remains if the surrounding picture has no texture to draw.
    BeginFrame(screen, background, Color::black());
    if (fingerprintOnly_) {
        // Recorded so that DrawRecorded() chooses this overload again.
        record_.Surroundings(surroundings);
        Fold(fingerprint_, surroundings.file.data(), surroundings.file.size());
        return;
    }
    int outputW = 0, outputH = 0;
    // The screen's sides are divisors below, so neither may be zero.
    if (SDL_GetRendererOutputSize(renderer_, &outputW, &outputH) != 0 || screen.w <= 0 || screen.h <= 0) return;
    if (screen.x <= 0 && screen.y <= 0 && screen.x + screen.w >= outputW && screen.y + screen.h >= outputH) return;
    Rect uv = surroundings.region;
    // An empty region stands for the whole picture.
    if (uv.width <= 0 || uv.height <= 0) uv = {0, 0, float(surroundings.width), float(surroundings.height)};
    DrawMesh mesh;
    mesh.picture = surroundings.file;
    const float w = float(screen.w), h = float(screen.h);
    // How many copies of the screen's size reach each edge of the output. With output width 1280,
    // screen x 160 and width 960, i runs from -1 to 1; if the heights are equal j is just 0, so
    // one copy goes left and one right.
    const int i0 = -int(std::ceil(float(screen.x) / w)), i1 = int(std::ceil(float(outputW - screen.x - screen.w) / w));
    const int j0 = -int(std::ceil(float(screen.y) / h)), j1 = int(std::ceil(float(outputH - screen.y - screen.h) / h));
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            if (i == 0 && j == 0) continue;  // the screen itself
            float x0 = float(screen.x) + float(i) * w, x1 = x0 + w;
            float y0 = float(screen.y) + float(j) * h, y1 = y0 + h;
            // Every other copy mirrored, so each edge meets its own reflection.
            if (i % 2 != 0) std::swap(x0, x1);
            if (j % 2 != 0) std::swap(y0, y1);
            mesh.quads.push_back({{{x0, y1}, {x0, y0}, {x1, y0}, {x1, y1}}, uv, Color::white()});
        }
    const SDL_Rect inner = screen_;
    // The copies lie outside the screen, so both screen_, to which UprightCopy() crops, and the
    // viewport are widened to the whole output for this draw.
    screen_ = {0, 0, outputW, outputH};
    SDL_RenderSetViewport(renderer_, nullptr);
    Draw(mesh);
    // Has to come before the viewport is put back, or batched copies would be placed relative to
    // the screen and cut off at its edge.
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    screen_ = inner;
    SDL_RenderSetViewport(renderer_, &screen_);
}

void Renderer::SetClip(const std::optional<ScreenClip>& clip) {
    const bool same = clip.has_value() == clip_.has_value() &&
                      (!clip || (clip->x == clip_->x && clip->y == clip_->y && clip->width == clip_->width &&
                                 clip->height == clip_->height));
    // Without batching the call goes through even for an equal clip: UprightCopy() removes SDL's
    // clip behind clip_'s back and relies on SetClip(clip_) to restore it.
    if (same && batching_) return;
    Flush();  // what is batched so far belongs to the old clip
    clip_ = clip;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Rounded outwards so that partly covered pixels stay visible: x 10.4 with width 5.2 becomes
    // 10 to 16.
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

// The cross product of two edges. The absolute value makes the corner order irrelevant, and
// doubles keep large products exact enough to compare with the budget.
double TwiceArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return std::abs(double(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                    double(c.position.x - a.position.x) * (b.position.y - a.position.y));
}

// Position, colour and texture coordinate are all averaged, so the two halves of a split triangle
// look like the whole. Colours round up: 10 and 13 give 12.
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
    // Each split halves the area. Half of a 2048x1024 rectangle with a texture side of 1024 gives
    // 2^21 * 2^10 = 2^31, so four levels bring it to 2^27 and 16 triangles come out. The depth
    // limit ends the recursion for extreme sizes.
    if (depth < 16 && TwiceArea(a, b, c) * texSide > kTriangleBudget) {
        float ab = DistanceSquared(a.position, b.position), bc = DistanceSquared(b.position, c.position),
              ca = DistanceSquared(c.position, a.position);
        if (ab >= bc && ab >= ca) {
            // Cutting the longest edge keeps the pieces from becoming slivers, and both halves
            // keep the corner order of the original.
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
    // Made on first use. If creation fails the result is null, the caller draws nothing, and the
    // next call tries again.
    if (!white_) {
        white_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1));
        if (white_) {
            const Uint32 pixel = 0xffffffff;
            // All four bytes are 0xff, so byte order does not matter; the last argument is the row
            // length in bytes.
            SDL_UpdateTexture(white_.get(), nullptr, &pixel, 4);
            SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
        }
    }
    return white_.get();
}

SDL_BlendMode Renderer::BlendFor(const Source& source, bool fullAlpha) const {
    // Leaving out blending gives the same picture only if neither the texture nor the tint lets
    // anything through; one translucent vertex is enough to require it.
    return opaqueUnblended_ && source.opaque && fullAlpha ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

void Renderer::Flush() {
    if (batch_.indices.empty()) return;
    if (batch_.texture) SDL_SetTextureBlendMode(batch_.texture, batch_.blend);
    if (SDL_RenderGeometry(renderer_, batch_.texture, batch_.vertices.data(), int(batch_.vertices.size()),
                           batch_.indices.data(), int(batch_.indices.size())) == 0) {
        triangles_ += batch_.indices.size() / 3;
        ++batches_;
    }
    // Emptied even when the draw failed, so that the same triangles are not submitted again with
    // the next batch.
    batch_.vertices.clear();
    batch_.indices.clear();
}

void Renderer::Triangles(const Source& source, const std::vector<SDL_Vertex>& vertices, const int* indices,
                         std::size_t indexCount) {
    const int n = int(vertices.size());
    // The blend mode applies to the whole call, so a single vertex below full alpha decides it.
    const bool fullAlpha =
        std::all_of(vertices.begin(), vertices.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
    const SDL_BlendMode blend = BlendFor(source, fullAlpha);
    if (batching_) {
        // One draw for every run of triangles of one texture drawn one way.
        if (batch_.texture != source.texture || batch_.blend != blend) Flush();
        batch_.texture = source.texture;
        batch_.blend = blend;
        // Indices count from the start of the shared vertex list: after a first quad of 4
        // vertices, the next quad's 0, 1, 2 become 4, 5, 6.
        const int base = int(batch_.vertices.size());
        batch_.vertices.insert(batch_.vertices.end(), vertices.begin(), vertices.end());
        for (std::size_t i = 0; i + 2 < indexCount; i += 3) {
            int a = indices[i], b = indices[i + 1], c = indices[i + 2];
            // A triangle naming a vertex that does not exist is skipped, and the loop's condition
            // drops an incomplete last one.
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
            batch_.indices.insert(batch_.indices.end(), {base + a, base + b, base + c});
        }
        return;
    }
    std::vector<SDL_Vertex> safe;
    safe.reserve(indexCount);
    double side = std::max(source.textureWidth, source.textureHeight);
    for (std::size_t i = 0; i + 2 < indexCount; i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        AppendSafeTriangle(vertices[a], vertices[b], vertices[c], side, safe);
    }
    // Copy() leaves its tint on the texture. Here the colour is in the vertices, so the tint must
    // go back to neutral or it would be applied on top.
    SDL_SetTextureColorMod(source.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(source.texture, 255);
    SDL_SetTextureBlendMode(source.texture, blend);
    // No index list is needed: safe holds three vertices of its own for each triangle.
    if (!safe.empty() && SDL_RenderGeometry(renderer_, source.texture, safe.data(), int(safe.size()), nullptr, 0) == 0) {
        triangles_ += safe.size() / 3;
        ++batches_;
    }
}

SDL_FPoint Renderer::Source::At(float px, float py) const {
    // Turns picture pixels, counted from the bottom-left, into fractions of the texture, counted
    // from the top-left. For a picture 100 high, decoded at half scale and placed at (2, 2) on a
    // 128x128 page, (0, 0) becomes (2/128, 52/128), its lower-left corner.
    return {(x + px * scaleX) / textureWidth, (y + (height - py) * scaleY) / textureHeight};
}

// The quad's corners as two triangles: any shape, exact clipping, and the batched path.
void Renderer::QuadTriangles(const Source& source, const Vector2 (&c)[4], const Rect& uv, SDL_Color col) {
    auto vertex = [&](Vector2 p, float px, float py) { return SDL_Vertex{{p.x, p.y}, col, source.At(px, py)}; };
    const float x0 = uv.x, y0 = uv.y, x1 = uv.x + uv.width, y1 = uv.y + uv.height;
    std::vector<SDL_Vertex> v{vertex(c[0], x0, y0), vertex(c[1], x0, y1), vertex(c[2], x1, y1), vertex(c[3], x1, y0)};
    // The two triangles share the diagonal from lower-left to upper-right.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    Triangles(source, v, indices, 6);
}

// Plain colour: a filled rectangle, or two untextured triangles when turned.
void Renderer::PlainRect(const QuadShape& shape, const Vector2 (&c)[4], SDL_Color col) {
    // Reached only when not batching, so drawing at once keeps the painting order.
    if (!shape.upright) {
        auto vertex = [&](Vector2 p) { return SDL_Vertex{{p.x, p.y}, col, {0, 0}}; };
        SDL_Vertex v[4] = {vertex(c[0]), vertex(c[1]), vertex(c[2]), vertex(c[3])};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        if (SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6) == 0) triangles_ += 2;
        return;
    }
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    if (SDL_RenderFillRectF(renderer_, &shape.dst) == 0) triangles_ += 2;
}

// Picture pixels (origin bottom-left) to the texture's source rectangle (origin top-left).
SDL_FRect Renderer::SourceRect(const Source& source, const Rect& uv) {
    // The bottom 30 rows of a picture 100 high (uv.y 0, height 30, scale 1) start 70 rows down in
    // the texture.
    return {source.x + uv.x * source.scaleX, source.y + (source.height - (uv.y + uv.height)) * source.scaleY,
            uv.width * source.scaleX, uv.height * source.scaleY};
}

void Renderer::Copy(const Source& source, SDL_FRect src, const SDL_FRect& dst, double angle, bool mirrored,
                    SDL_Color col) {
    // SDL takes whole texels for the source. The edges are rounded rather than the width, so
    // neighbouring slices meet at the same texel: 10.4 with width 5.2 becomes 10 to 16. At least
    // one texel is kept each way.
    int ix0 = int(std::floor(src.x + 0.5f)), iy0 = int(std::floor(src.y + 0.5f));
    int ix1 = std::max(ix0 + 1, int(std::floor(src.x + src.w + 0.5f)));
    int iy1 = std::max(iy0 + 1, int(std::floor(src.y + src.h + 0.5f)));
    SDL_Rect whole{ix0, iy0, ix1 - ix0, iy1 - iy0};
    SDL_SetTextureColorMod(source.texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(source.texture, col.a);
    SDL_SetTextureBlendMode(source.texture, BlendFor(source, col.a == 255));
    if (SDL_RenderCopyExF(renderer_, source.texture, &whole, &dst, angle, nullptr,
                          mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) == 0) {
        triangles_ += 2;
        ++batches_;
    }
}

// An upright picture: cropped to the clip and the screen here, in fractions of a texel (SDL would
// crop the source by whole texels, and a thin sliver of a stretched picture would vanish).
void Renderer::UprightCopy(const Source& source, const QuadShape& shape, const Rect& uv, SDL_Color col) {
    SDL_FRect src = SourceRect(source, uv);
    const SDL_FRect& dst = shape.dst;
    float x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
    // The viewport starts at the screen's corner, so the visible area runs from zero to the
    // screen's size.
    float cx0 = 0, cy0 = 0, cx1 = float(screen_.w), cy1 = float(screen_.h);
    if (clip_) {
        cx0 = std::max(cx0, clip_->x);
        cy0 = std::max(cy0, clip_->y);
        cx1 = std::min(cx1, clip_->x + clip_->width);
        cy1 = std::min(cy1, clip_->y + clip_->height);
    }
    float nx0 = std::max(x0, cx0), ny0 = std::max(y0, cy0), nx1 = std::min(x1, cx1), ny1 = std::min(y1, cy1);
    if (nx1 <= nx0 || ny1 <= ny0) return;
    // Texels per screen pixel. ShapeOf() has turned away shapes with a side near zero, so the
    // division holds.
    float kx = src.w / dst.w, ky = src.h / dst.h;
    // In a mirrored picture the source starts at the right edge of the screen rectangle, so what
    // is cut there decides. With 50 texels drawn over x 0 to 100 and cropped to 20 to 100, the
    // source starts 10 texels in when plain and 0 when mirrored; either way it is 40 wide.
    src.x += shape.mirrored ? (x1 - nx1) * kx : (nx0 - x0) * kx;
    src.y += (ny0 - y0) * ky;
    src.w = (nx1 - nx0) * kx;
    src.h = (ny1 - ny0) * ky;
    SDL_RenderSetClipRect(renderer_, nullptr);  // cropped already
    Copy(source, src, {nx0, ny0, nx1 - nx0, ny1 - ny0}, 0.0, shape.mirrored, col);
    SetClip(clip_);
}

// A rectangle's shape: whether it is one (else a general quad), turned, mirrored.
std::optional<Renderer::QuadShape> Renderer::ShapeOf(const Vector2 (&c)[4]) {
    // corners: lower-left, upper-left, upper-right, lower-right
    Vector2 ll = c[0], ul = c[1], ur = c[2], lr = c[3];
    Vector2 across = ur - ul, down = ll - ul;
    float width = across.Length(), height = down.Length();
    // Too thin to be seen, and callers divide by these lengths.
    if (width < 1e-3f || height < 1e-3f) return std::nullopt;
    QuadShape shape;
    // Two tests: the sides at the upper-left corner are at right angles to within about a
    // thousandth, and the fourth corner lies where the other three put it, give or take a
    // hundredth of the longer side plus 0.01 pixels.
    shape.rectangle = std::abs(across.x * down.x + across.y * down.y) <= 1e-3f * width * height &&
                      ((ul + across + down) - lr).Length() <= 0.01f * std::max(width, height) + 0.01f;
    // Mirrored when the corners turn the other way round (a negative scale on one axis).
    shape.mirrored = across.x * down.y - across.y * down.x < 0;
    // A picture flipped top to bottom also counts as mirrored: its top edge then runs right to
    // left, the angle comes out as 180 degrees, and a left-right mirror turned half round is the
    // same as a vertical flip.
    Vector2 top = shape.mirrored ? ul - ur : across;  // the drawn top edge, left to right
    shape.angle = std::atan2(double(top.y), double(top.x)) * 180.0 / 3.14159265358979323846;
    shape.upright = std::abs(shape.angle) < 1e-3;
    Vector2 centre = (ul + lr) / 2;
    // The rectangle before turning, around the shape's centre; SDL turns a copy about the middle
    // of its target when no other point is given.
    shape.dst = {centre.x - width / 2, centre.y - height / 2, width, height};
    return shape;
}

// A rectangle (rotated or mirrored) goes through SDL_RenderCopyExF, which every renderer draws
// exactly; other shapes become triangles. A renderer that batches draws everything as triangles.
void Renderer::Quad(const Source& source, const Vector2 (&c)[4], const Rect& uv, Color color) {
    auto shape = ShapeOf(c);
    if (!shape) return;
    const SDL_Color col = ToSdl(color);
    // The routes are tried in this order because the later ones assume a true rectangle and an
    // unbatched renderer.
    if (batching_ || !shape->rectangle) return QuadTriangles(source, c, uv, col);
    if (source.texture == white_.get()) return PlainRect(*shape, c, col);
    // SDL clips turned copies by whole source texels; triangles clip exactly.
    if (!shape->upright && clip_) return QuadTriangles(source, c, uv, col);
    if (shape->upright) return UprightCopy(source, *shape, uv, col);
    // What is left is a turned rectangle with no clip set.
    Copy(source, SourceRect(source, uv), shape->dst, shape->angle, shape->mirrored, col);
}

void Renderer::Draw(const DrawMesh& mesh) {
    if (fingerprintOnly_) {
        // Everything that affects the look has to be folded in, or a change to it would leave the
        // fingerprint as it was.
        Fold(fingerprint_, mesh.picture);
        for (const auto& q : mesh.quads) Fold(fingerprint_, q);
        for (const auto& v : mesh.vertices) Fold(fingerprint_, v);
        if (!mesh.indices.empty()) Fold(fingerprint_, mesh.indices.data(), mesh.indices.size() * sizeof(int));
        Fold(fingerprint_, mesh.clip);
        record_.Add(mesh);
        return;
    }
    if (mesh.quads.empty() && mesh.indices.size() < 3) return;
    Source source;
    if (!mesh.picture.empty()) {
        const auto& entry = pictures_.Get(mesh.picture);
        // The picture has no texture at the moment, so the mesh shows nothing this frame.
        if (!entry.texture) return;
        source.texture = entry.texture;
        source.x = float(entry.x);
        source.y = float(entry.y);
        source.width = float(entry.width);
        source.height = float(entry.height);
        source.textureWidth = float(entry.textureWidth);
        source.textureHeight = float(entry.textureHeight);
        source.scaleX = entry.scaleX;
        source.scaleY = entry.scaleY;
        source.opaque = entry.opaque;
    } else {
        // Plain colours use a white texture, so they share the triangle path with pictures and
        // take their colour from the vertices.
        source.texture = White();
        if (!source.texture) return;
    }
    // Set before any triangle is added, as a change of clip flushes what was batched under the old
    // one.
    SetClip(mesh.clip);
    for (const auto& q : mesh.quads) {
        // The mesh's own coordinates are ignored for a plain colour, which has no picture they
        // could refer to.
        Rect uv = mesh.picture.empty() ? Rect{0, 0, 1, 1} : q.uv;
        Quad(source, q.corners, uv, q.color);
    }
    if (mesh.indices.size() >= 3) {
        std::vector<SDL_Vertex> vertices;
        vertices.reserve(mesh.vertices.size());
        // (h - y) / texH rather than 1 - y / texH: the software renderer truncates texel
        // positions, and the latter lands a hair below whole texels.
        for (const auto& v : mesh.vertices) {
            Vector2 uv = mesh.picture.empty() ? Vector2{0.5f, 0.5f} : v.uv;
            vertices.push_back({{v.position.x, v.position.y}, ToSdl(v.color), source.At(uv.x, uv.y)});
        }
        Triangles(source, vertices, mesh.indices.data(), mesh.indices.size());
    }
}

void Renderer::Draw(const DrawText& t) {
    if (fingerprintOnly_) {
        // Folded field by field rather than as one block, since the strings keep their characters
        // elsewhere.
        Fold(fingerprint_, t.corners);
        Fold(fingerprint_, t.rectSize);
        Fold(fingerprint_, t.layoutScale);
        Fold(fingerprint_, t.text);
        Fold(fingerprint_, t.fontFile);
        Fold(fingerprint_, t.fontSize);
        Fold(fingerprint_, t.alignment);
        Fold(fingerprint_, t.color);
        Fold(fingerprint_, t.outlineWidth);
        Fold(fingerprint_, t.outlineColor);
        Fold(fingerprint_, t.clip);
        record_.Add(t);
        return;
    }
    // Nothing would be visible, and a zero rectangle side would end up as a divisor below.
    if (t.text.empty() || t.color.a <= 0 || t.rectSize.x <= 0 || t.rectSize.y <= 0) return;
    // corners: lower-left, upper-left, upper-right, lower-right
    Vector2 ll = t.corners[0], ul = t.corners[1], ur = t.corners[2];
    if (Distance(ur, ul) <= 0 || Distance(ul, ll) <= 0) return;  // scaled to nothing
    // The rect in the pixels the glyphs are rendered at; mapped onto its corners below.
    const float scale = t.layoutScale > 0 ? t.layoutScale : Distance(ul, ll) / t.rectSize.y;
    // A 200x50 rectangle at layout scale 2 is 400x100 pixels, and font size 24 becomes 48. With no
    // layout scale and a left edge 75 pixels long, the scale is 75 / 50 = 1.5.
    const float widthPx = t.rectSize.x * scale, heightPx = t.rectSize.y * scale;
    int pixelSize = int(std::lround(t.fontSize * scale));
    if (pixelSize < 1) return;

    // Alignments are numbered row by row, three to a row: 5 gives column 2 and row 1, right and
    // middle.
    int column = int(t.alignment) % 3;  // left, centre, right
    int row = int(t.alignment) / 3;     // upper, middle, lower
    TextKey key;
    key.text = t.text;
    key.fontFile = t.fontFile;
    key.pixelSize = pixelSize;
    key.wrapWidth = std::max(1, int(std::floor(widthPx)));
    key.align = column;
    // Alpha is dropped from the key and applied when the texture is drawn, so a text that fades
    // keeps using one cached texture.
    key.rgb = Rgba(t.color) >> 8;
    if (t.outlineWidth > 0) {
        // A thin outline is kept at one pixel at least, where rounding could remove it.
        key.outline = std::max(1, int(std::lround(t.outlineWidth * scale)));
        // Stored at full alpha: the outline fades together with the text through the tint at the
        // end.
        key.outlineRgba = Rgba(Color{t.outlineColor.r, t.outlineColor.g, t.outlineColor.b, 1});
    }
    const auto& entry = texts_.Get(key);
    if (!entry.texture) return;

    // Place the texture in the rect's own pixel frame, then map that frame onto the corners.
    float w = float(entry.width), h = float(entry.height);
    // With 400 pixels of room and a text 120 wide, the left edge is 0, 140 or 280. It is negative
    // for a centred or right-aligned text wider than its rectangle, which then sticks out.
    float x0 = column == 0 ? 0 : column == 1 ? (widthPx - w) / 2 : widthPx - w;
    float y0 = row == 0 ? 0 : row == 1 ? (heightPx - h) / 2 : heightPx - h;
    // The outline grows the texture on every side; keep the glyph bodies where they would be.
    float grow = float(key.outline);
    // With an outline of 2, a left-aligned texture starts at -2 so that the glyphs start at 0, and
    // a right-aligned one moves 2 to the right. Centred text needs no shift, as both sides grow
    // alike.
    x0 += column == 0 ? -grow : column == 2 ? grow : 0;
    y0 += row == 0 ? -grow : row == 2 ? grow : 0;
    // The screen step for one text pixel along each side; rotation and scale of the widget enter
    // here.
    Vector2 across = (ur - ul) / widthPx, down = (ll - ul) / heightPx;
    auto at = [&](float x, float y) { return ul + across * x + down * y; };
    Vector2 corners[4] = {at(x0, y0 + h), at(x0, y0), at(x0 + w, y0), at(x0 + w, y0 + h)};
    SetClip(t.clip);
    // The texture holds this text alone, so it serves as both picture and page. The tint is white
    // because the colour is in the texture already; only the alpha is applied.
    Quad(Source{entry.texture, 0, 0, w, h, w, h}, corners, Rect{0, 0, w, h}, Color{1, 1, 1, t.color.a});
}

void Renderer::EndFrame() {
    // Nothing was drawn, so there is no batch to submit and the caches are not told of a frame.
    if (fingerprintOnly_) return;
    // Before the caches end their frame, because the batch still points to a texture one of them
    // may own.
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.EndFrame();
    pictures_.EndFrame();
}

void Renderer::DrawRecorded() {
    // Switched off for the replay, or the calls below would record into the very list being walked
    // instead of drawing. The previous setting is put back at the end.
    const bool fingerprinting = std::exchange(fingerprintOnly_, false);
    if (const auto& around = record_.surroundings())
        BeginFrame(record_.screen(), record_.background(), *around);
    else
        BeginFrame(record_.screen(), record_.background(), record_.bars());
    record_.ForEach([this](const DrawMesh& mesh) { Draw(mesh); }, [this](const DrawText& text) { Draw(text); });
    EndFrame();
    fingerprintOnly_ = fingerprinting;
}

}  // namespace engine
