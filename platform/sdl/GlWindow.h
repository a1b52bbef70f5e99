#pragma once
// An SDL window with an OpenGL context current on this thread: 3.3 core on the
// desktop, or OpenGL ES 3.0, the API of the browser build, when asked for (the
// renderer draws the same with both). A hidden window serves offscreen
// rendering (tests, benchmarks).
#include <memory>
#include <string>

struct SDL_Window;

namespace limber {

enum class GlFlavour { Desktop, Es };

// LIMBER_GL=es asks every window of the process for OpenGL ES 3.0 (to check on the
// desktop what the browser build runs); unset or "gl", desktop OpenGL.
GlFlavour glFlavourFromEnvironment();

struct GlWindowSettings {
    std::string title = "Limber";
    int width = 1280;
    int height = 720;
    bool hidden = false;
    bool resizable = true;
    bool vsync = true;
    GlFlavour flavour = glFlavourFromEnvironment();
};

class GlWindow {
public:
    // Null with the reason in *error when SDL, the window or the context cannot be had.
    static std::unique_ptr<GlWindow> open(const GlWindowSettings& settings, std::string* error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    // Size of the drawable in pixels (larger than the window size on dense screens).
    void drawableSize(int& width, int& height) const;
    void swap();
    // Makes this window's context the current one (when a program juggles several).
    void makeCurrent();
    bool vsyncOn() const { return vsync_; }
    const std::string& glVersion() const { return glVersion_; }
    GlFlavour flavour() const { return flavour_; }
    const std::string& videoDriver() const { return driver_; }

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    GlFlavour flavour_ = GlFlavour::Desktop;
    std::string glVersion_;
    std::string driver_;
};

} // namespace limber
