#include "engine/resources/picture_requests.h"

#include <utility>

#include "engine/resources/resources.h"

namespace engine::PictureRequests {
namespace {

Pending& Slot() {
    static Pending pending;
    return pending;
}

}  // namespace

void Preload(const std::vector<std::string>& paths) {
    std::vector<std::string> files;
    for (const auto& path : paths)
        if (auto file = Resources::FindPicture(path)) files.push_back(file->string());
    if (!files.empty()) Slot().preloads.push_back(std::move(files));
}

void ReleaseUnused() { Slot().release = true; }

Pending Take() { return std::exchange(Slot(), Pending{}); }

}  // namespace engine::PictureRequests
