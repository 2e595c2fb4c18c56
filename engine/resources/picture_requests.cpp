/*
 * Passes requests to the one installed handler, after turning resource paths into file names; an
 * empty callback drops the request.
 */
#include "engine/resources/picture_requests.h"

#include <utility>

#include "engine/resources/resources.h"

namespace engine::PictureRequests {
namespace {

Handler& Slot() {
    static Handler handler;
    return handler;
}

}  // namespace

void Preload(const std::vector<std::string>& paths) {
    // Checked first, so no picture is looked up when nobody takes the request.
    if (!Slot().preload) return;
    std::vector<std::string> files;
    for (const auto& path : paths)
        if (auto file = Resources::FindPicture(path)) files.push_back(file->string());
    if (!files.empty()) Slot().preload(std::move(files));
}

void ReleaseUnused() {
    if (Slot().releaseUnused) Slot().releaseUnused();
}

void SetHandler(Handler handler) { Slot() = std::move(handler); }

}  // namespace engine::PictureRequests
