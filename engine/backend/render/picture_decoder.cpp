/*
 * Turns picture files into RGBA32 surfaces and packs sets of them onto one page, on worker threads
 * or, in a build without threads, inside Work(). Ask() queues a job in jobs_ and lists its files
 * in byFile_; a worker, TakeNow() or Work() marks it started, decodes it through Run() with the
 * mutex released, and stores the page under the mutex again. The Take functions hand finished
 * pages out and drop the job from both containers, after which its files can be asked for anew.
 * mutex_ guards the queue, the map, the job flags and stopping_; detail_ is atomic because Run()
 * reads it without the lock.
 */
#include "engine/backend/render/picture_decoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numeric>
#include <optional>

#include "engine/core/log.h"
#include "engine/resources/picture_check.h"

namespace engine {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr int kWorkers = 0;  // no threads in this build: jobs are decoded between frames
#else
constexpr int kWorkers = 2;
#endif

constexpr int kBorder = 2;  // repeated edge pixels around each picture on a page

// Copies the picture to (x, y) and repeats its outer rows and columns kBorder times around it.
void Blit(const SDL_Surface& from, SDL_Surface& to, int x, int y) {
    // Both surfaces must have 4 bytes per pixel, and (x, y) must leave kBorder free pixels on each
    // side of the picture, since the writes are not bounds-checked.
    auto* dst = static_cast<std::uint8_t*>(to.pixels);
    const auto* src = static_cast<const std::uint8_t*>(from.pixels);
    const int w = from.w, h = from.h;
    for (int row = -kBorder; row < h + kBorder; ++row) {
        // Rows outside the picture read the nearest real one: with h = 10, rows -2 and -1 copy row
        // 0, rows 10 and 11 copy row 9.
        const int sy = std::clamp(row, 0, h - 1);
        const auto* line = src + std::size_t(sy) * std::size_t(from.pitch);
        auto* out = dst + std::size_t(y + row) * std::size_t(to.pitch) + std::size_t(x - kBorder) * 4;
        for (int i = 0; i < kBorder; ++i) std::memcpy(out + i * 4, line, 4);
        std::memcpy(out + kBorder * 4, line, std::size_t(w) * 4);
        for (int i = 0; i < kBorder; ++i) std::memcpy(out + (kBorder + w + i) * 4, line + (w - 1) * 4, 4);
    }
}

}  // namespace

SurfacePtr DecodePicture(const std::string& file, float scale, SDL_Point* original) {
    if (auto refusal = PictureRefusal(file)) {
        Log::Warn("picture '{}' is not decoded: {}", file, *refusal);
        return nullptr;
    }
    SurfacePtr surface(IMG_Load(file.c_str()));
    if (!surface) {
        Log::Warn("cannot read picture '{}': {}", file, IMG_GetError());
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        // One pixel format for every picture: the software renderer's triangle filler crashes on
        // 24-bit textures, and 32-bit ones blend alike on every renderer.
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!surface) Log::Warn("cannot convert picture '{}': {}", file, SDL_GetError());
    }
    // Taken before the shrink below, which replaces the surface.
    if (surface && original) *original = {surface->w, surface->h};
    if (surface && scale < 1) {
        // A side never rounds down to nothing: 3 pixels at scale 0.05 give 0, raised to 1.
        const int w = std::max(1, int(std::lround(surface->w * scale))), h = std::max(1, int(std::lround(surface->h * scale)));
        SurfacePtr smaller(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        // If the smaller surface cannot be made or filled, the full-size one is returned, so
        // callers must read the size from the surface and not compute it from the scale.
        if (smaller && SDL_SoftStretchLinear(surface.get(), nullptr, smaller.get(), nullptr) == 0) surface = std::move(smaller);
    }
    return surface;
}

bool Opaque(const SDL_Surface& picture) {
    // The alpha offset used below holds for RGBA32 only; another format is reported as not opaque.
    if (picture.format->format != SDL_PIXELFORMAT_RGBA32) return false;
    for (int row = 0; row < picture.h; ++row) {
        const auto* pixel = static_cast<const std::uint8_t*>(picture.pixels) + std::size_t(row) * std::size_t(picture.pitch);
        for (int x = 0; x < picture.w; ++x)
            if (pixel[std::size_t(x) * 4 + 3] != 255) return false;  // RGBA32 is R, G, B, A in memory
    }
    return true;
}

DecodedPage PackPage(std::vector<std::string> files, std::vector<SurfacePtr> pictures, int maxSide) {
    DecodedPage page;
    page.files = std::move(files);
    // files, pictures and places run in parallel by index. A null picture keeps this zero
    // rectangle.
    page.places.assign(page.files.size(), SDL_Rect{0, 0, 0, 0});
    // Rows of pictures, tallest first; a row is as wide as the page allows.
    std::vector<std::size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), 0);
    // Only the indices are sorted, so places still match files. Null pictures count as height 0
    // and go last; equal heights keep their given order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        int ha = pictures[a] ? pictures[a]->h : 0, hb = pictures[b] ? pictures[b]->h : 0;
        return ha > hb;
    });
    int width = 0;
    for (const auto& p : pictures)
        if (p) width = std::max(width, p->w + 2 * kBorder);
    // About square: the widest picture or the square root of the area, whichever is more.
    long long area = 0;
    // Nine 100x100 pictures take 104x104 each with borders, 97344 in all. The width doubles from
    // 104 to 208 to 416, whose square is the first to cover that, giving rows of four and a height
    // of 312.
    for (const auto& p : pictures)
        if (p) area += (long long)(p->w + 2 * kBorder) * (p->h + 2 * kBorder);
    while ((long long)width * width < area && width * 2 <= maxSide) width *= 2;
    width = std::min(std::max(width, 1), maxSide);
    int x = 0, y = 0, rowHeight = 0;
    for (std::size_t i : order) {
        const auto& p = pictures[i];
        if (!p) continue;
        const int w = p->w + 2 * kBorder, h = p->h + 2 * kBorder;
        // Possible only when the width was cut to maxSide above.
        if (w > width) {
            page.places[i].w = -1;
            continue;
        }
        if (x + w > width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        // The loop goes on, because a shorter picture later in the order may still fit.
        if (y + h > maxSide) {  // left out: drawn from a page of its own
            page.places[i].w = -1;
            continue;
        }
        page.places[i] = {x + kBorder, y + kBorder, p->w, p->h};
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    const int height = std::max(1, y + rowHeight);
    page.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    // Without a page no place may point into it, so every file is reported as not decoded.
    if (!page.pixels) {
        page.places.assign(page.files.size(), SDL_Rect{0, 0, 0, 0});
        return page;
    }
    std::memset(page.pixels->pixels, 0, std::size_t(page.pixels->pitch) * std::size_t(height));
    // The test passes over both null pictures (w = 0) and those left out (w = -1), so the
    // dereference is valid.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (page.places[i].w > 0) Blit(*pictures[i], *page.pixels, page.places[i].x, page.places[i].y);
    return page;
}

PictureDecoder::PictureDecoder() {
    // Threads start in the body, once all members are initialised, because a worker uses the mutex
    // and stopping_ at once.
    for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { Worker(); });
}

PictureDecoder::~PictureDecoder() {
    {
        // Set under the mutex so that a worker about to sleep cannot miss it.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A worker in the middle of a job finishes it first; jobs not begun are dropped.
    for (auto& t : workers_) t.join();
}

void PictureDecoder::SetDetail(float scale) { detail_ = std::clamp(scale, 0.05f, 1.0f); }

DecodedPage PictureDecoder::Run(const std::vector<std::string>& files) const {
    // Read once, so all pictures of a page share one detail even if SetDetail() is called
    // meanwhile.
    const float scale = detail_;
    std::vector<SDL_Point> sizes(files.size(), SDL_Point{0, 0});
    DecodedPage page;
    // A single picture is its own page: no border, no packing and no size limit.
    if (files.size() == 1) {
        page.files = files;
        page.pixels = DecodePicture(files[0], scale, &sizes[0]);
        page.places = {page.pixels ? SDL_Rect{0, 0, page.pixels->w, page.pixels->h} : SDL_Rect{0, 0, 0, 0}};
        page.opaque = page.pixels && Opaque(*page.pixels);
    } else {
        std::vector<SurfacePtr> pictures;
        pictures.reserve(files.size());
        for (std::size_t i = 0; i < files.size(); ++i) pictures.push_back(DecodePicture(files[i], scale, &sizes[i]));
        // The page's spare room is never sampled: each picture carries a border of its own edge.
        const bool opaque = std::all_of(pictures.begin(), pictures.end(), [](const SurfacePtr& p) { return p && Opaque(*p); });
        constexpr int kMaxSide = 4096;  // within what WebGL and every desktop renderer take
        // The pictures are moved away here, which is why opacity is worked out first.
        page = PackPage(files, std::move(pictures), kMaxSide);
        page.opaque = opaque;
    }
    page.sizes = std::move(sizes);
    return page;
}

void PictureDecoder::Ask(std::vector<std::string> files) {
    {
        std::lock_guard lock(mutex_);
        // Files decoded but not yet taken count as asked for too.
        files.erase(std::remove_if(files.begin(), files.end(), [&](const std::string& f) { return byFile_.count(f) > 0; }),
                    files.end());
        // unique() drops only neighbouring duplicates, hence the sort: b, a, b becomes a, b.
        std::sort(files.begin(), files.end());
        files.erase(std::unique(files.begin(), files.end()), files.end());
        if (files.empty()) return;
        auto job = std::make_shared<Job>();
        job->files = std::move(files);
        // Each file leads to the same job, so TakeNow() on one of them returns the whole page.
        for (const auto& f : job->files) byFile_[f] = job;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool PictureDecoder::Asked(const std::string& file) const {
    std::lock_guard lock(mutex_);
    return byFile_.count(file) > 0;
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::NextQueued() {
    // Jobs stay in the queue while they are decoded, so those already started must be passed over.
    for (auto& job : jobs_)
        if (!job->started) return job;
    return nullptr;
}

void PictureDecoder::Worker() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || NextQueued(); });
        if (stopping_) return;
        // The shared pointer keeps the job alive while the lock is released, whatever happens to
        // jobs_.
        auto job = NextQueued();
        RunJob(lock, *job);
    }
}

void PictureDecoder::RunJob(std::unique_lock<std::mutex>& lock, Job& job) {
    // Marked before the lock goes, or a second thread could pick the same job.
    job.started = true;
    lock.unlock();
    DecodedPage page = Run(job.files);
    lock.lock();
    job.page = std::move(page);
    job.done = true;
    // All waiters share one condition variable and may want different jobs, so each must wake and
    // look at its own.
    finished_.notify_all();
}

std::vector<DecodedPage> PictureDecoder::TakeFinished() {
    std::vector<DecodedPage> out;
    std::lock_guard lock(mutex_);
    // Walks the queue from the front: finished pages come out in the order they were asked for,
    // and unfinished jobs stay.
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (!(*it)->done) {
            ++it;
            continue;
        }
        for (const auto& f : (*it)->files) byFile_.erase(f);
        out.push_back(std::move((*it)->page));
        it = jobs_.erase(it);
    }
    return out;
}

std::optional<DecodedPage> PictureDecoder::TakeNow(const std::string& file) {
    std::unique_lock lock(mutex_);
    auto found = byFile_.find(file);
    if (found == byFile_.end()) return std::nullopt;
    // A copy of the pointer, since the job is erased from both containers before its page is moved
    // out.
    std::shared_ptr<Job> job = found->second;
    if (!job->started) RunJob(lock, *job);  // nobody has begun it: faster here than waiting for a worker
    finished_.wait(lock, [&] { return job->done; });
    for (const auto& f : job->files) byFile_.erase(f);
    jobs_.erase(std::remove(jobs_.begin(), jobs_.end(), job), jobs_.end());
    return std::move(job->page);
}

std::vector<DecodedPage> PictureDecoder::TakeAll() {
    std::vector<DecodedPage> out;
    for (;;) {
        std::string file;
        {
            // The lock ends with this block because TakeNow() takes the same non-recursive mutex.
            // A job has at least one file, as Ask() queues no empty list.
            std::lock_guard lock(mutex_);
            if (jobs_.empty()) return out;
            file = jobs_.front()->files.front();
        }
        if (auto page = TakeNow(file)) out.push_back(std::move(*page));
    }
}

void PictureDecoder::Work(double seconds) {
    if (!workers_.empty()) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The time is tested between jobs only: one that has begun runs to its end.
    while (std::chrono::steady_clock::now() < until) {
        std::shared_ptr<Job> job;
        {
            std::lock_guard lock(mutex_);
            job = NextQueued();
            if (!job) return;
            job->started = true;
        }
        DecodedPage page = Run(job->files);
        std::lock_guard lock(mutex_);
        job->page = std::move(page);
        job->done = true;
    }
}

}  // namespace engine
