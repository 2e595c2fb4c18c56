/*
 * Builds and draws a screen of packed picture pages and pre-rendered texts. The constructor
 * decodes each page's files, packs them onto one texture and renders the texts, so that Draw only
 * gathers quads and submits them. Draw collects one page's quads into a vertex and index list and
 * sends them as one call, because a call can use only one texture. Texts follow the pages and so
 * lie on top.
 */
#include "floor_screen.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>

namespace {

constexpr int kBorder = 2;  // as the game leaves around each picture on a page

// The caller owns the returned surface; null means the file could not be loaded or converted.
// Pictures are only ever shrunk: a detail of 1 or more keeps the full size, and so does a failed
// scaling. A width of 101 at detail 0.5 rounds from 50.5 to 51.
SDL_Surface* Decode(const std::string& file, float detail) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba || detail >= 1) return rgba;
    const int w = std::max(1, int(std::lround(rgba->w * detail))), h = std::max(1, int(std::lround(rgba->h * detail)));
    SDL_Surface* smaller = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (smaller && SDL_SoftStretchLinear(rgba, nullptr, smaller, nullptr) == 0) {
        SDL_FreeSurface(rgba);
        return smaller;
    }
    if (smaller) SDL_FreeSurface(smaller);
    return rgba;
}

bool Opaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes. RGBA32 names
        // a byte order, so alpha is the fourth byte on any machine.
        const auto* row = static_cast<const Uint8*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

// Rows of pictures, tallest first, on a page about square: as the game packs its pages.
FloorPage Pack(SDL_Renderer* renderer, const std::vector<std::string>& files, std::vector<SDL_Surface*> pictures) {
    // Only the indices are sorted, so page.pictures stays in the order of the file list, which is
    // the order Draw picks from.
    FloorPage page;
    std::vector<std::size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return pictures[a]->h > pictures[b]->h; });
    // Starts at the widest bordered picture, so each one fits an empty row, then doubles until the
    // square covers the summed area. Ten pictures of 100 x 100 take 104 x 104 each, 108160 in all:
    // the width goes 104, 208, 416, giving rows of four and a height of 312.
    int width = 1;
    long long area = 0;
    for (auto* p : pictures) {
        width = std::max(width, p->w + 2 * kBorder);
        area += (long long)(p->w + 2 * kBorder) * (p->h + 2 * kBorder);
    }
    while ((long long)width * width < area && width * 2 <= 4096) width *= 2;
    page.pictures.resize(pictures.size());
    int x = 0, y = 0, rowHeight = 0;
    for (std::size_t i : order) {
        const int w = pictures[i]->w + 2 * kBorder, h = pictures[i]->h + 2 * kBorder;
        if (x + w > width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        // The stored place leaves the border out, so neighbours in a row lie 4 texels apart.
        page.pictures[i] = {files[i], {x + kBorder, y + kBorder, pictures[i]->w, pictures[i]->h}};
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    page.width = width;
    page.height = std::max(1, y + rowHeight);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, page.width, page.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return page;
    bool opaque = true;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Copies colour and alpha as they are. Blending onto the transparent sheet would darken
        // translucent edges here, and drawing the page would darken them again.
        SDL_SetSurfaceBlendMode(pictures[i], SDL_BLENDMODE_NONE);
        // A copy, because SDL_BlitSurface writes the clipped rectangle back into its argument.
        SDL_Rect at = page.pictures[i].place;
        SDL_BlitSurface(pictures[i], nullptr, sheet, &at);
        opaque = opaque && Opaque(pictures[i]);
    }
    page.texture = SDL_CreateTextureFromSurface(renderer, sheet);
    SDL_FreeSurface(sheet);
    if (page.texture) SDL_SetTextureBlendMode(page.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return page;
}

void AddQuad(std::vector<SDL_Vertex>& v, std::vector<int>& idx, SDL_FRect dst, const SDL_Rect& src, int texW, int texH,
             float turn) {
    const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2, c = std::cos(turn), s = std::sin(turn);
    const float u0 = float(src.x) / float(texW), v0 = float(src.y) / float(texH);
    const float u1 = float(src.x + src.w) / float(texW), v1 = float(src.y + src.h) / float(texH);
    const float corners[4][4] = {{-1, -1, u0, v0}, {1, -1, u1, v0}, {1, 1, u1, v1}, {-1, 1, u0, v1}};
    // Indices count from the vertices already in the list: a second quad has base 4 and adds 4, 5,
    // 6 and 4, 6, 7.
    const int base = int(v.size());
    for (const auto& k : corners) {
        const float dx = k[0] * dst.w / 2, dy = k[1] * dst.h / 2;
        v.push_back({{cx + dx * c - dy * s, cy + dx * s + dy * c}, {255, 255, 255, 255}, {k[2], k[3]}});
    }
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
}

}  // namespace

FloorScreen::FloorScreen(SDL_Renderer* renderer, const std::vector<std::vector<std::string>>& pages, float detail,
                         const std::string& font, const std::vector<Text>& texts, std::vector<std::string> moving)
    : renderer_(renderer), moving_(std::move(moving)) {
    IMG_Init(IMG_INIT_PNG);
    for (const auto& files : pages) {
        std::vector<SDL_Surface*> pictures;
        std::vector<std::string> read;
        // Both lists grow together, so that names still match pictures in Pack when a file is
        // skipped.
        for (const auto& f : files)
            if (SDL_Surface* s = Decode(f, detail)) pictures.push_back(s), read.push_back(f);
            else std::fprintf(stderr, "cannot read %s\n", f.c_str()), ok_ = false;
        // Pages without pictures are left out, so the modulo by the picture count in Draw never
        // meets zero.
        if (!pictures.empty()) pages_.push_back(Pack(renderer, read, pictures));
        for (auto* s : pictures) SDL_FreeSurface(s);
    }
    if (texts.empty()) return;
    if (TTF_Init() != 0) {
        ok_ = false;
        return;
    }
    for (const auto& t : texts) {
        TTF_Font* face = TTF_OpenFont(font.c_str(), std::max(1, int(std::lround(float(t.size) * detail))));
        if (!face) {
            std::fprintf(stderr, "cannot open %s\n", font.c_str());
            ok_ = false;
            return;
        }
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(face, t.text.c_str(), {255, 255, 255, 255}, 500);
        TTF_CloseFont(face);
        if (!s) continue;
        FloorText text{SDL_CreateTextureFromSurface(renderer, s), s->w, s->h};
        SDL_FreeSurface(s);
        if (text.texture) texts_.push_back(text);
    }
}

// The renderer is not owned and must outlive this object, whose textures belong to it.
FloorScreen::~FloorScreen() {
    for (auto& p : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    for (auto& t : texts_) SDL_DestroyTexture(t.texture);
    // SDL_ttf was started only if there were texts.
    if (TTF_WasInit()) TTF_Quit();
}

void FloorScreen::Draw(double t, int quads) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    // The grid position carries over from page to page, so pictures of different pages do not
    // start over each other.
    float x = 0, y = 0, row = 0;
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        const FloorPage& page = pages_[p];
        v.clear();
        idx.clear();
        auto place = [&](const FloorPicture& pic) {
            if (x + float(pic.place.w) > float(w)) {
                x = 0;
                y += row;
                row = 0;
            }
            // Rows past the bottom wrap to the top: at height 1920, a y of 2000 draws at 80. The
            // max keeps fmod from dividing by zero.
            AddQuad(v, idx, {x, std::fmod(y, float(std::max(h, 1))), float(pic.place.w), float(pic.place.h)}, pic.place,
                    page.width, page.height, 0);
            x += float(pic.place.w);
            row = std::max(row, float(pic.place.h));
        };
        const bool tiles = p + 1 == pages_.size();
        if (quads == 0) {
            for (const auto& pic : page.pictures) place(pic);
        } else if (!tiles) {
            // Going through the file names first draws a file once for each time it is listed, in
            // list order.
            for (const auto& file : moving_)
                for (const auto& pic : page.pictures)
                    if (pic.file == file) place(pic);
        }
        if (tiles)
            for (int i = 0; i < quads; ++i) {
                const auto& pic = page.pictures[std::size_t(i) % page.pictures.size()];
                // Integer division puts three quads in a row on one spot, as a stack: i = 3, 4 and
                // 5 all give group 1, at 37, 53 on a large enough output. The group number also
                // shifts the phase of sway and turn, so stacks move out of step while their quads
                // stay together.
                const float tx = float((i / 3 * 37) % std::max(w - 60, 1)), ty = float((i / 3 * 53) % std::max(h - 60, 1));
                AddQuad(v, idx, {tx + 10.0f * float(std::sin(t * 3 + i / 3)), ty, 58, 58}, pic.place, page.width,
                        page.height, float(0.17 * std::sin(t + i / 3)));
            }
        if (!idx.empty()) SDL_RenderGeometry(renderer_, page.texture, v.data(), int(v.size()), idx.data(), int(idx.size()));
    }
    float ty = 40;
    for (const auto& text : texts_) {
        v.clear();
        idx.clear();
        AddQuad(v, idx, {20, ty, float(text.width), float(text.height)}, {0, 0, text.width, text.height}, text.width,
                text.height, 0);
        SDL_RenderGeometry(renderer_, text.texture, v.data(), int(v.size()), idx.data(), int(idx.size()));
        ty += float(text.height) + 10;
    }
}

// Computed from the sizes at 4 bytes a texel, not asked of the driver: a 416 x 312 page counts
// 519168.
std::size_t FloorScreen::textureBytes() const {
    std::size_t bytes = 0;
    for (const auto& p : pages_) bytes += std::size_t(p.width) * std::size_t(p.height) * 4;
    for (const auto& t : texts_) bytes += std::size_t(t.width) * std::size_t(t.height) * 4;
    return bytes;
}
