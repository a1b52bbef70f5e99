/*
 * Opens an SDL window together with its OpenGL or OpenGL ES context and ties both to one object's
 * lifetime. Opening runs in a fixed order: video subsystem, context attributes, window, context,
 * version check, swap interval. A failure at any step but the last gives null and a reason; the
 * swap interval's result is only recorded.
 */
#include "platform/sdl/GlWindow.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include "platform/sdl/GlApi.h"

#include <cstdlib>
#include <string_view>

namespace limber {

GlFlavour glFlavourFromEnvironment() {
#ifdef __EMSCRIPTEN__
    return GlFlavour::Es; // WebGL2 is all a page has
#endif
    const char* value = std::getenv("LIMBER_GL");
    if (!value || !*value || std::string_view(value) == "gl") return GlFlavour::Desktop;
    if (std::string_view(value) == "es") return GlFlavour::Es;
    // Static, so a bad value is logged once per process however often this is called.
    static bool warned = false;
    if (!warned) Log::warning("LIMBER_GL=" + std::string(value) + " is neither \"gl\" nor \"es\": desktop OpenGL is used");
    warned = true;
    return GlFlavour::Desktop;
}

std::unique_ptr<GlWindow> GlWindow::open(const GlWindowSettings& settings, std::string* error) {
    // The message is optional: with a null error pointer the caller learns of the failure from the
    // null result alone.
    auto fail = [&](const std::string& why) -> std::unique_ptr<GlWindow> {
        if (error) *error = why;
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("cannot start SDL video: ") + SDL_GetError());
    // From here on w owns what gets made, so each failed return below runs the destructor, which
    // also balances the SDL_InitSubSystem above.
    std::unique_ptr<GlWindow> w(new GlWindow());
    const char* driver = SDL_GetCurrentVideoDriver();
    w->driver_ = driver ? driver : "";

    const bool es = settings.flavour == GlFlavour::Es;
    w->flavour_ = settings.flavour;
    // Through EGL, as a phone or a browser has it, rather than GLX's ES profile.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, es ? "1" : "0");
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // With high DPI allowed the drawable can have more pixels than the size asked for in settings;
    // drawableSize gives the real one.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!w->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    w->context_ = SDL_GL_CreateContext(w->window_);
    const char* wanted = es ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    if (!w->context_) return fail(std::string("cannot create an ") + wanted + " context: " + SDL_GetError());
    SDL_GL_MakeCurrent(w->window_, w->context_);
#ifndef __EMSCRIPTEN__
    // Both calls query the current context, hence the MakeCurrent first. epoxy gives the version
    // as major * 10 + minor, so 3.3 is 33.
    if (glContextIsEs() != es || epoxy_gl_version() < (es ? 30 : 33)) return fail(std::string(wanted) + " is not available");
#endif
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    w->glVersion_ = version ? version : "";

    // Some drivers report failure yet run unsynchronised, which is what was asked for with vsync off.
    if (settings.vsync) w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    else SDL_GL_SetSwapInterval(0);
    return w;
}

GlWindow::~GlWindow() {
    // The context goes before its window, and the subsystem last; the null checks let a
    // half-opened window be destroyed too.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

void GlWindow::makeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

} // namespace limber
