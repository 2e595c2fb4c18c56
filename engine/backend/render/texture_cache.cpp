#include "engine/backend/render/texture_cache.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/resources/later_files.h"

namespace engine {

void TextureDeleter::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }

TextureCache::TextureCache(SDL_Renderer* renderer)
    : renderer_(renderer), decoder_(std::make_unique<PictureDecoder>()) {}

void TextureCache::Adopt(DecodedPage decoded) {
    std::shared_ptr<Page> page;
    if (decoded.pixels) {
        page = std::make_shared<Page>();
        page->texture.reset(SDL_CreateTextureFromSurface(renderer_, decoded.pixels.get()));
        if (page->texture) {
            page->width = decoded.pixels->w;
            page->height = decoded.pixels->h;
            page->lastUsed = frame_;
            page->opaque = decoded.opaque;
            SDL_SetTextureBlendMode(page->texture.get(), SDL_BLENDMODE_BLEND);
            // Pictures are drawn at every size: smooth scaling in the window and in screenshots alike.
            SDL_SetTextureScaleMode(page->texture.get(), SDL_ScaleModeLinear);
            pages_.push_back(page);
        } else {
            Log::Warn("cannot make a texture of '{}': {}", decoded.files.front(), SDL_GetError());
            page.reset();
        }
    }
    for (std::size_t i = 0; i < decoded.files.size(); ++i) {
        const SDL_Rect& at = decoded.places[i];
        if (at.w < 0) continue;  // left off its page: decoded on its own when first drawn
        Slot slot;               // an unreadable file stays empty (reported once, then skipped)
        if (page && at.w > 0) {
            slot.page = page;
            // The picture's own size: its place on the page may be smaller (a lower detail).
            const SDL_Point own = i < decoded.sizes.size() && decoded.sizes[i].x > 0 ? decoded.sizes[i] : SDL_Point{at.w, at.h};
            slot.entry = {page->texture.get(), own.x, own.y, at.x, at.y, page->width, page->height,
                          float(at.w) / float(own.x), float(at.h) / float(own.y), page->opaque};
        }
        files_[decoded.files[i]] = std::move(slot);
    }
}

const TextureCache::Entry& TextureCache::Get(const std::string& file) {
    auto it = files_.find(file);
    if (it == files_.end()) {
        // Not here yet: nothing is drawn (and nothing remembered) until it arrives.
        if (LaterFiles::Pending(file)) {
            LaterFiles::Want(file);
            static const Entry none;
            return none;
        }
        if (auto page = decoder_->TakeNow(file)) {
            Adopt(std::move(*page));
        } else {
            Adopt(decoder_->DecodeNow(file));
        }
        it = files_.find(file);
        if (it == files_.end()) it = files_.emplace(file, Slot{}).first;  // left off a page and unreadable
    }
    if (it->second.page) {
        it->second.page->lastUsed = frame_;
        it->second.page->drawn = true;
    }
    return it->second.entry;
}

void TextureCache::SetDetail(float scale) { decoder_->SetDetail(scale); }

void TextureCache::Preload(std::vector<std::string> files) {
    files.erase(std::remove_if(files.begin(), files.end(),
                               [&](const std::string& f) { return files_.count(f) > 0 || LaterFiles::Pending(f); }),
                files.end());
    if (!files.empty()) decoder_->Ask(std::move(files));
}

void TextureCache::Upload(double seconds) {
    decoder_->Work(seconds);
    for (auto& page : decoder_->TakeFinished()) Adopt(std::move(page));
}

void TextureCache::UploadAll() {
    for (auto& page : decoder_->TakeAll()) Adopt(std::move(page));
}

void TextureCache::ReleaseUnused() { releaseUntil_ = frame_ + kReleaseWindow; }

bool TextureCache::ReleaseWaiting() const {
    // The next EndFrame lets go of a drawn page the last frame did not draw (see EndFrame).
    return frame_ <= releaseUntil_ &&
           std::any_of(pages_.begin(), pages_.end(), [&](const auto& p) { return p->drawn && frame_ - p->lastUsed == 2; });
}

void TextureCache::ReleasePage(const std::shared_ptr<Page>& page) {
    for (auto it = files_.begin(); it != files_.end();) {
        if (it->second.page == page) it = files_.erase(it);
        else ++it;
    }
    pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
}

void TextureCache::EndFrame() {
    std::vector<std::shared_ptr<Page>> unused;
    for (const auto& page : pages_) {
        const std::uint64_t idle = frame_ - page->lastUsed;
        // Soon after a request: what this frame and the last did not draw (a picture asked for
        // ahead and not yet drawn is waiting for its moment, not unused).
        const bool released = frame_ <= releaseUntil_ && page->drawn && idle >= 2;
        if (released || idle >= kUnusedLimit) unused.push_back(page);
    }
    for (const auto& page : unused) ReleasePage(page);
    ++frame_;
}

std::size_t TextureCache::bytes() const {
    std::size_t total = 0;
    for (const auto& page : pages_) total += std::size_t(page->width) * std::size_t(page->height) * 4;
    return total;
}

bool TextureCache::Holds(const std::string& file) const {
    auto it = files_.find(file);
    return it != files_.end() && it->second.page;
}

void TextureCache::Clear() {
    files_.clear();
    pages_.clear();
}

}  // namespace engine
