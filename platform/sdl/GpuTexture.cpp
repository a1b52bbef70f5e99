/*
 * Owns one GL texture name from construction to destruction and fills it either with a colour
 * picture and its mipmap or with a single-channel sheet. upload() and uploadAlpha() each set the
 * storage and sampling anew, while updateAlpha() only rewrites texels, so uploadAlpha() must have
 * given the texture its size first. Each of them leaves no 2D texture bound on the active unit.
 */
#include "platform/sdl/GpuTexture.h"

#include "platform/sdl/GlApi.h"
#include "platform/sdl/MipChain.h"

namespace limber {

GpuTexture::GpuTexture() { glGenTextures(1, &id_); }

GpuTexture::~GpuTexture() { glDeleteTextures(1, &id_); }

void GpuTexture::upload(const Texture& texture) {
    width_ = texture.width();
    height_ = texture.height();
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A picture with no area becomes one white texel, while width() and height() still report the
    // size it was given.
    bool empty = width_ <= 0 || height_ <= 0;
    const unsigned char white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, empty ? 1 : width_, empty ? 1 : height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 empty ? white : texture.pixels().data());
    GLint filter = texture.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter == GL_LINEAR ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (filter == GL_LINEAR) {
        // Made on the CPU: see MipChain.h. Uploads happen at loads, one thread.
        thread_local MipChain chain;
        if (!empty) chain.build(width_, height_, texture.pixels().data());
        // The chain outlives the call and may still hold the last picture's levels, so an empty
        // texture counts zero instead of asking it.
        const int levels = empty ? 0 : static_cast<int>(chain.levels().size());
        for (int i = 0; i < levels; ++i) {
            const MipLevel& level = chain.levels()[static_cast<size_t>(i)];
            glTexImage2D(GL_TEXTURE_2D, i + 1, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, chain.pixels(level));
        }
        // Sampling stops at the last level given. Without this, GL would expect levels down to 1x1
        // and treat the white texel's successors or leftovers of a larger picture by its default
        // limit.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GpuTexture::uploadAlpha(int width, int height, const unsigned char* pixels) {
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows are tightly packed. With GL's default alignment of 4, a sheet 5 pixels wide would be
    // read as 8 bytes a row and come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GpuTexture::updateAlpha(int x, int y, int width, int height, const unsigned char* pixels) {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace limber
