/*
 * Copies a framebuffer's pixels into a Texture and stores such a texture as a PNG on disk. Reading
 * needs a current GL context and, for the window, has to happen after drawing and before the swap,
 * because it takes the back buffer. GL delivers rows from the bottom and the Texture keeps that
 * order; only the encoding step turns the picture over.
 */
#include "platform/sdl/Screenshot.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/sdl/GlApi.h"
#include <fcntl.h>
#include <unistd.h>
#include <stb_image_write.h>

namespace limber {

Texture Screenshot::read(unsigned framebuffer, int width, int height) {
    Texture image(width, height, glm::vec4(0.f));
    if (width <= 0 || height <= 0) return image;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (framebuffer == 0) glReadBuffer(GL_BACK);
    // Rows must arrive without padding: an alignment of 8 left by other code would pad a 3-pixel
    // row from 12 to 16 bytes and run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The window may keep anything in alpha; a screenshot is opaque.
    auto& px = image.pixels();
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    image.markChanged();
    return image;
}

bool Screenshot::writePng(const std::filesystem::path& file, const Texture& image) {
    if (image.width() <= 0 || image.height() <= 0) {
        Log::error("Screenshot " + file.string() + " not written: the frame is empty");
        return false;
    }
    // With width 2 and height 3 the stride is 8: encoding starts at byte 16, then reads rows at 8
    // and 0.
    int stride = image.width() * 4;
    // Rows are stored from the bottom: start at the last row and step backwards.
    const unsigned char* top = image.pixels().data() + static_cast<size_t>(stride) * static_cast<size_t>(image.height() - 1);
    // Encoded in memory and written here, so that a failed write (a full disk) is seen and named.
    std::string png;
    auto collect = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(collect, &png, image.width(), image.height(), 4, top, -stride)) {
        Log::error("Screenshot " + file.string() + " cannot be written (the image could not be encoded)");
        return false;
    }
    // Opened only after encoding succeeded, so an image that cannot be encoded leaves an existing
    // file untouched.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::error("Screenshot " + file.string() + " cannot be written (" + std::strerror(errno) + ")");
        return false;
    }
    std::string_view rest = png;
    // One write may take only part of the data; the rest is offered again, and an interrupted call
    // repeats the same bytes.
    while (!rest.empty()) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Saved before close, which may change errno; a write of 0 bytes sets none, so EIO
            // stands for it.
            const int err = n < 0 ? errno : EIO;
            ::close(fd);
            Log::error("Screenshot " + file.string() + " cannot be written (" + std::strerror(err) + ")");
            return false;
        }
        rest.remove_prefix(static_cast<size_t>(n));
    }
    // Some file systems report a failed write only on close, so success is known only here.
    if (::close(fd) != 0) {
        Log::error("Screenshot " + file.string() + " cannot be written (" + std::strerror(errno) + ")");
        return false;
    }
    return true;
}

} // namespace limber
