#pragma once
// An SDL window with an OpenGL 3.3 core context current on this thread. A
// hidden window serves offscreen rendering (tests, benchmarks).
#include <memory>
#include <string>

struct SDL_Window;

namespace limber {

struct GlWindowSettings {
    std::string title = "Limber";
    int width = 1280;
    int height = 720;
    bool hidden = false;
    bool resizable = true;
    bool vsync = true;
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
    const std::string& videoDriver() const { return driver_; }

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    std::string glVersion_;
    std::string driver_;
};

} // namespace limber
