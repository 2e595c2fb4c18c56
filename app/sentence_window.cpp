/*
 * Opens a window of fixed width, draws one wrapped text in it and loops until an event or the time
 * limit ends it. ShowSentenceWindow lays out the text before it creates the window, because the
 * window's height comes from the text. The SDL objects sit in unique_ptr owners, so an early
 * return frees what was made so far, in reverse order.
 */
#include "app/sentence_window.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>

#include "engine/backend/render/png_file.h"

namespace tessaro {
namespace {

constexpr int WIDTH = 560;
constexpr int MARGIN = 28;
constexpr int FONT_SIZE = 20;
constexpr SDL_Color BACKGROUND{42, 34, 80, 255};
constexpr SDL_Color INK{244, 240, 255, 255};

// Ties a free function to the pointer type at compile time; unique_ptr does not call it for null,
// so a failed create needs no cleanup.
template <auto Free>
struct Deleter {
    template <typename T>
    void operator()(T* p) const { Free(p); }
};
using Window = std::unique_ptr<SDL_Window, Deleter<SDL_DestroyWindow>>;
using Renderer = std::unique_ptr<SDL_Renderer, Deleter<SDL_DestroyRenderer>>;
using Surface = std::unique_ptr<SDL_Surface, Deleter<SDL_FreeSurface>>;
using Texture = std::unique_ptr<SDL_Texture, Deleter<SDL_DestroyTexture>>;
using Font = std::unique_ptr<TTF_Font, Deleter<TTF_CloseFont>>;

// Reads SDL's last error, so call it right after the failing step, before another SDL call can
// replace the text.
bool Fail(std::string* error, const char* what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return false;
}

bool ClosedBy(const SDL_Event& e) {
    if (e.type == SDL_QUIT) return true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) return true;
    return e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_RETURN);
}

// Fills the back buffer only; the caller presents it or reads it back.
void Draw(SDL_Renderer* renderer, SDL_Texture* text, int textWidth, int textHeight) {
    SDL_SetRenderDrawColor(renderer, BACKGROUND.r, BACKGROUND.g, BACKGROUND.b, BACKGROUND.a);
    SDL_RenderClear(renderer);
    const SDL_Rect where{MARGIN, MARGIN, textWidth, textHeight};
    SDL_RenderCopy(renderer, text, nullptr, &where);
}

// Reads what the renderer holds now, so a Draw must come just before it.
bool Screenshot(SDL_Renderer* renderer, int width, int height, const std::filesystem::path& file,
                std::string* error) {
    Surface shot(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!shot) return Fail(error, "cannot make the screenshot");
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0)
        return Fail(error, "cannot read the window");
    return engine::SavePngFile(shot.get(), file, error);
}

}  // namespace

bool ShowSentenceWindow(const std::string& title, const std::string& sentence, const SentenceWindowOptions& options,
                        std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(error, "no window");
    // TTF_Init is skipped when the library is already running.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return Fail(error, "no text");
    Font font(TTF_OpenFont(options.font.c_str(), FONT_SIZE));
    if (!font) return Fail(error, ("cannot open the font " + options.font.string()).c_str());
    Surface lines(TTF_RenderUTF8_Blended_Wrapped(font.get(), sentence.c_str(), INK, WIDTH - 2 * MARGIN));
    if (!lines) return Fail(error, "cannot lay out the text");
    // Text 50 pixels high would need 50 + 56 = 106 and gets the minimum of 120; text 100 high gets
    // 156.
    const int height = std::max(120, lines->h + 2 * MARGIN);
    Window window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, height, 0));
    if (!window) return Fail(error, "cannot open a window");
    Renderer renderer(SDL_CreateRenderer(window.get(), -1, 0));
    // A second try with the software renderer, for systems where the default choice cannot be
    // created.
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) return Fail(error, "cannot draw in the window");
    Texture text(SDL_CreateTextureFromSurface(renderer.get(), lines.get()));
    if (!text) return Fail(error, "cannot draw the text");

    const Uint64 start = SDL_GetTicks64();
    for (bool open = true; open;) {
        Draw(renderer.get(), text.get(), lines->w, lines->h);
        SDL_RenderPresent(renderer.get());
        SDL_Event event;
        // Nothing moves: the window waits for the system, redrawing when it asks (or on any event).
        const int wait = options.seconds ? 50 : 1000;
        // A result of 0 means the wait ran out and event holds nothing, so the queue is read only
        // after a hit.
        if (SDL_WaitEventTimeout(&event, wait) != 0) {
            // Empties the whole queue before the next redraw; once open is false, later events in
            // the batch cannot set it back.
            do open = open && !ClosedBy(event);
            while (SDL_PollEvent(&event) != 0);
        }
        // Checked after each wait, so with a limit set the window closes at most about 50 ms late.
        if (options.seconds && double(SDL_GetTicks64() - start) / 1000.0 >= *options.seconds) open = false;
    }
    if (options.screenshot) {
        // Drawn again because the back buffer's content is not defined after a present.
        Draw(renderer.get(), text.get(), lines->w, lines->h);
        if (!Screenshot(renderer.get(), WIDTH, height, *options.screenshot, error)) return false;
    }
    return true;
}

}  // namespace tessaro
