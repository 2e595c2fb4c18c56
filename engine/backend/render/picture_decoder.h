#pragma once
// Decodes pictures to RGBA32 pixels away from the frame: on worker threads where the platform has
// them (one at a time between frames where it does not), so that the frame only uploads. A job
// is one picture or a set packed into one atlas page (a theme's faces and icons, a screen's art)
// so that what is drawn together can be drawn in one batch.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// One file's pixels, RGBA32, smoothly scaled by `scale` when below 1; null (with a log line) when
// it cannot be decoded.
// `original`, when given, receives the file's own size.
SurfacePtr DecodePicture(const std::string& file, float scale = 1, SDL_Point* original = nullptr);

// The pixels of a job: one page, and where each of its files lies on it (w = 0 for a file that
// could not be decoded, w = -1 for one left off the page).
struct DecodedPage {
    SurfacePtr pixels;
    std::vector<std::string> files;
    std::vector<SDL_Rect> places;  // in texels
    std::vector<SDL_Point> sizes;  // each picture's own size, in its pixels
    bool opaque = false;           // no picture on it has a pixel that is not fully opaque
};

// Whether every pixel of an RGBA32 picture is fully opaque.
bool Opaque(const SDL_Surface& picture);

// Packs pictures onto one page in rows, each with a border of its own edge pixels repeated so
// that smooth scaling never blends in a neighbour. Pictures too large for a page are left out.
DecodedPage PackPage(std::vector<std::string> files, std::vector<SurfacePtr> pictures, int maxSide);

class PictureDecoder {
public:
    PictureDecoder();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // The detail pictures are decoded at from now on: texels per picture pixel, at most 1. A screen
    // smaller than the design canvas never shows a picture's every pixel.
    void SetDetail(float scale);
    // Queues a job; files already queued are skipped.
    void Ask(std::vector<std::string> files);
    bool Asked(const std::string& file) const;
    // Finished pages, in the order they finished.
    std::vector<DecodedPage> TakeFinished();
    // Waits for the job holding `file` (decoding it here if no worker has begun) and returns its
    // page; nothing when the file was never asked for.
    std::optional<DecodedPage> TakeNow(const std::string& file);
    // One picture decoded here and now, at the current detail.
    DecodedPage DecodeNow(const std::string& file) const { return Run({file}); }
    // Every job asked for, waited for.
    std::vector<DecodedPage> TakeAll();
    // Where there are no worker threads: decodes queued jobs for at most `seconds`.
    void Work(double seconds);

private:
    struct Job {
        std::vector<std::string> files;
        bool started = false;
        bool done = false;
        DecodedPage page;
    };
    DecodedPage Run(const std::vector<std::string>& files) const;
    void Worker();
    // Decodes a job's files with the lock released; marks it done and wakes who waits on it.
    void RunJob(std::unique_lock<std::mutex>& lock, Job& job);
    std::shared_ptr<Job> NextQueued();  // under the lock

    mutable std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<std::shared_ptr<Job>> jobs_;  // asked, not yet taken
    std::map<std::string, std::shared_ptr<Job>> byFile_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
    std::atomic<float> detail_{1};
};

}  // namespace engine
