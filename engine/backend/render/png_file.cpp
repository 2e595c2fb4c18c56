/*
 * Encodes a picture as PNG into a string first and only then writes that string to disk.
 * SavePngFile gives SDL_image the stream made by StringWriter, and WriteAll checks the opening,
 * each write and the closing, passing the system's reason to the caller.
 */
#include "engine/backend/render/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// An SDL stream that appends everything written to a string.
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->hidden.unknown.data1 = &out;
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of objects written, not bytes; the full count means success.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

bool WriteAll(const std::filesystem::path& file, const std::string& bytes, std::string* error) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the bytes, so the loop goes on from where it stopped.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (error) *error = n < 0 ? std::strerror(errno) : "nothing written";
            ::close(fd);
            return false;
        }
        done += std::size_t(n);
    }
    // Some file systems report a failed write only on closing.
    if (::close(fd) != 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool SavePngFile(SDL_Surface* picture, const std::filesystem::path& file, std::string* error) {
    std::string bytes;
    SDL_RWops* out = StringWriter(bytes);
    // The final 1 makes SDL_image close the stream, which frees it.
    if (!out || IMG_SavePNG_RW(picture, out, 1) != 0) {
        if (error) *error = IMG_GetError();
        return false;
    }
    return WriteAll(file, bytes, error);
}

}  // namespace engine
