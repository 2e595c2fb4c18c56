#pragma once
// Decodes pictures to RGBA32 pixels away from the frame: on worker threads where the platform has
// them (one at a time between frames where it does not), so that the frame only uploads. A job
// is one picture or a set packed into one atlas page (a theme's faces and icons, a screen's art)
// so that what is drawn together can be drawn in one batch.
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

// One file's pixels, RGBA32; null (with a log line) when it cannot be decoded.
SurfacePtr DecodePicture(const std::string& file);

// The pixels of a job: one page, and where each of its files lies on it (w = 0 for a file that
// could not be decoded, w = -1 for one left off the page).
struct DecodedPage {
    SurfacePtr pixels;
    std::vector<std::string> files;
    std::vector<SDL_Rect> places;
};

// Packs pictures onto one page in rows, each with a border of its own edge pixels repeated so
// that smooth scaling never blends in a neighbour. Pictures too large for a page are left out.
DecodedPage PackPage(std::vector<std::string> files, std::vector<SurfacePtr> pictures, int maxSide);

class PictureDecoder {
public:
    PictureDecoder();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues a job; files already queued are skipped.
    void Ask(std::vector<std::string> files);
    bool Asked(const std::string& file) const;
    // Finished pages, in the order they finished.
    std::vector<DecodedPage> TakeFinished();
    // Waits for the job holding `file` (decoding it here if no worker has begun) and returns its
    // page; nothing when the file was never asked for.
    std::optional<DecodedPage> TakeNow(const std::string& file);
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
    static DecodedPage Run(const std::vector<std::string>& files);
    void Worker();
    std::shared_ptr<Job> NextQueued();  // under the lock

    mutable std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<std::shared_ptr<Job>> jobs_;  // asked, not yet taken
    std::map<std::string, std::shared_ptr<Job>> byFile_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace engine
