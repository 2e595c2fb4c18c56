// The win-rate chart: win rate over the levels without and with boosters, with the two targets
// as guide lines. Drawn on an SDL software surface and saved with SDL_image.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "tools/levels/simulate.h"

namespace tessaro::levels_tool {
namespace {

constexpr int WIDTH = 1400, HEIGHT = 700;
// These margins leave a plot area 1400 - 90 - 40 = 1270 pixels wide and 700 - 60 - 80 = 560 high;
// the title, labels and legend go in the margins.
constexpr int LEFT = 90, RIGHT = 40, TOP = 60, BOTTOM = 80;

struct Rgb {
    Uint8 r, g, b;
};
constexpr Rgb BACKGROUND{250, 250, 252}, GRID{220, 222, 230}, AXIS{60, 60, 70}, WITHOUT{52, 101, 200},
    WITH{46, 160, 90}, TARGET_HIGH{200, 140, 20}, TARGET_LOW{200, 50, 50};

// Draws onto a borrowed surface: the canvas does not free it, and the surface must outlive the
// canvas.
class Canvas {
public:
    explicit Canvas(SDL_Surface* s) : s_(s) {}
    void Fill(const SDL_Rect& r, Rgb c) { SDL_FillRect(s_, &r, SDL_MapRGB(s_->format, c.r, c.g, c.b)); }
    void Dot(int x, int y, Rgb c, int radius) { Fill({x - radius, y - radius, 2 * radius + 1, 2 * radius + 1}, c); }
    // Stamps squares at steps of about one pixel. The radius is width / 2, so width 1 gives one
    // pixel and widths 2 and 3 both give three. With dash 6, steps 0 to 5 are drawn, 6 to 11
    // skipped, and so on; dash 0 is solid.
    void Line(double x0, double y0, double x1, double y1, Rgb c, int width, int dash = 0) {
        const double len = std::hypot(x1 - x0, y1 - y0);
        // At least one step keeps the division by steps defined when both ends are the same point.
        const int steps = std::max(1, int(len));
        for (int i = 0; i <= steps; ++i) {
            if (dash > 0 && (i / dash) % 2 == 1) continue;
            const double t = double(i) / steps;
            Dot(int(std::lround(x0 + (x1 - x0) * t)), int(std::lround(y0 + (y1 - y0) * t)), c, width / 2);
        }
    }
    // y is the middle of the text; x is its left edge, centre or right edge, and centred wins over
    // right. A null font draws nothing, so the chart still comes out, without labels, when the
    // font cannot be opened.
    void Text(TTF_Font* font, const std::string& text, int x, int y, Rgb c, bool centred = false, bool right = false) {
        if (!font || text.empty()) return;
        SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{c.r, c.g, c.b, 255});
        if (!t) return;
        SDL_Rect at{centred ? x - t->w / 2 : (right ? x - t->w : x), y - t->h / 2, t->w, t->h};
        SDL_BlitSurface(t, nullptr, s_, &at);
        SDL_FreeSurface(t);
    }

private:
    SDL_Surface* s_;
};

}  // namespace

// Needs the figures in rising level order, since the first and last set the x axis and neighbours
// are joined by lines. On false, error holds the reason.
bool PlotWinRates(const std::vector<LevelFigures>& figures, const std::filesystem::path& file,
                  const std::filesystem::path& assets, std::string& error) {
    if (figures.empty()) {
        error = "no levels to draw";
        return false;
    }
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const bool ttf = TTF_WasInit() > 0 || TTF_Init() == 0;
    const std::string fontPath = (assets / "Fonts" / "Comfortaa-Bold.ttf").string();
    TTF_Font* font = ttf ? TTF_OpenFont(fontPath.c_str(), 18) : nullptr;
    TTF_Font* title = ttf ? TTF_OpenFont(fontPath.c_str(), 24) : nullptr;

    Canvas c(surface.get());
    c.Fill({0, 0, WIDTH, HEIGHT}, BACKGROUND);
    const int plotW = WIDTH - LEFT - RIGHT, plotH = HEIGHT - TOP - BOTTOM;
    const int firstLevel = figures.front().level, lastLevel = figures.back().level;
    // A single level would give a span of 0, and X divides by it.
    const double span = std::max(1, lastLevel - firstLevel);
    auto X = [&](int level) { return LEFT + plotW * (double(level - firstLevel) / span); };
    // Screen y grows downwards, so the rate is turned over: 1.0 lands at 60, 0.95 at 88 and 0.0 at
    // 620.
    auto Y = [&](double rate) { return TOP + plotH * (1.0 - rate); };

    for (int pct = 0; pct <= 100; pct += 10) {
        c.Line(LEFT, Y(pct / 100.0), LEFT + plotW, Y(pct / 100.0), GRID, 1);
        c.Text(font, std::to_string(pct) + "%", LEFT - 10, int(Y(pct / 100.0)), AXIS, false, true);
    }
    // Rounds the label distance up to a multiple of 5. Levels 1 to 300 have span 299, and 299 / 15
    // / 5 = 3.99 goes up to 4, so the step is 20.
    const int step = std::max(1, int(std::ceil(span / 15.0 / 5.0)) * 5);
    // The first stride only reaches the next multiple of step: with step 20 the labels run 1, 20,
    // 40 and on.
    for (int level = firstLevel; level <= lastLevel; level += (level == firstLevel && firstLevel % step ? step - firstLevel % step : step)) {
        c.Line(X(level), TOP, X(level), TOP + plotH, GRID, 1);
        c.Text(font, std::to_string(level), int(X(level)), TOP + plotH + 18, AXIS, true);
    }
    c.Line(LEFT, TOP, LEFT, TOP + plotH, AXIS, 2);
    c.Line(LEFT, TOP + plotH, LEFT + plotW, TOP + plotH, AXIS, 2);
    // The upper guide ends at level 20, held within the levels drawn; the lower one crosses the
    // whole chart. The numbers repeat the limits in simulate.cpp, so both places must change
    // together.
    c.Line(LEFT, Y(0.95), X(std::min(lastLevel, std::max(firstLevel, 20))), Y(0.95), TARGET_HIGH, 2, 6);
    c.Line(LEFT, Y(0.30), LEFT + plotW, Y(0.30), TARGET_LOW, 2, 6);

    auto series = [&](auto rate, Rgb colour) {
        for (std::size_t i = 0; i < figures.size(); ++i) {
            const double x = X(figures[i].level), y = Y(rate(figures[i]));
            if (i > 0) c.Line(X(figures[i - 1].level), Y(rate(figures[i - 1])), x, y, colour, 2);
            if (figures.size() <= 120) c.Dot(int(x), int(y), colour, 3);
        }
    };
    // Drawn first, so the line without boosters lies on top where the two meet.
    series([](const LevelFigures& f) { return f.WinRateWith(); }, WITH);
    series([](const LevelFigures& f) { return f.WinRateWithout(); }, WITHOUT);

    c.Text(title, "Win rate per level (" + std::to_string(figures.front().games) + " deals each)", LEFT, 28, AXIS);
    c.Text(font, "level", LEFT + plotW / 2, HEIGHT - 22, AXIS, true);
    const int legendX = WIDTH - RIGHT - 560;
    c.Line(legendX, 28, legendX + 30, 28, WITHOUT, 3);
    c.Text(font, "no boosters", legendX + 38, 28, AXIS);
    c.Line(legendX + 170, 28, legendX + 200, 28, WITH, 3);
    c.Text(font, "starting boosters", legendX + 208, 28, AXIS);
    c.Line(legendX + 390, 28, legendX + 420, 28, TARGET_LOW, 2, 6);
    c.Text(font, "targets", legendX + 428, 28, AXIS);

    if (font) TTF_CloseFont(font);
    if (title) TTF_CloseFont(title);
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace tessaro::levels_tool
