#include "engine/resources/picture_requests.h"

#include <utility>

#include "engine/resources/later_files.h"
#include "engine/resources/resources.h"

namespace engine::PictureRequests {
namespace {

struct State {
    Handler handler;
    // Requests with files still on their way: what has arrived is asked for at each arrival,
    // together as it was asked.
    std::vector<std::vector<std::string>> waiting;
    std::uint64_t arrivalListener = 0;
};

State& Slot() {
    static State state;
    return state;
}

void AskArrived() {
    State& s = Slot();
    auto waiting = std::move(s.waiting);
    s.waiting.clear();
    for (auto& files : waiting) {
        std::vector<std::string> here, later;
        for (auto& file : files) (LaterFiles::Pending(file) ? later : here).push_back(std::move(file));
        if (!here.empty() && s.handler.preload) s.handler.preload(std::move(here));
        if (!later.empty()) s.waiting.push_back(std::move(later));
    }
}

}  // namespace

void Preload(const std::vector<std::string>& paths) {
    State& s = Slot();
    if (!s.handler.preload) return;
    std::vector<std::string> files, later;
    for (const auto& path : paths)
        if (auto file = Resources::FindPicture(path))
            (LaterFiles::Pending(file->string()) ? later : files).push_back(file->string());
    if (!files.empty()) s.handler.preload(std::move(files));
    if (later.empty()) return;
    s.waiting.push_back(std::move(later));
    if (!s.arrivalListener) s.arrivalListener = LaterFiles::OnArrival([](const std::string&) { AskArrived(); });
}

void ReleaseUnused() {
    if (Slot().handler.releaseUnused) Slot().handler.releaseUnused();
}

void SetHandler(Handler handler) {
    State& s = Slot();
    s.handler = std::move(handler);
    if (!s.handler.preload) s.waiting.clear();
}

}  // namespace engine::PictureRequests
