#include "platform/sdl/DebugOverlay.h"

#include <cstdio>

namespace limber {

bool DebugOverlay::handle(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN) return false;
    if (e.key.keysym.sym != SDLK_F3 && e.key.keysym.scancode != SDL_SCANCODE_F3) return false;
    if (!e.key.repeat) toggle();
    return true;
}

void DebugOverlay::frame(double seconds, const FrameStats& stats) {
    sum_ += seconds;
    ++frames_;
    if (sum_ >= 0.5 || shownMs_ == 0) {
        shownMs_ = sum_ / frames_ * 1000.0;
        sum_ = 0;
        frames_ = 0;
    }
    if (!visible_) return;
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "frame %.2f ms (%.0f fps)\ndraw calls %d\ntriangles %lld", shownMs_,
                  shownMs_ > 0 ? 1000.0 / shownMs_ : 0.0, stats.drawCalls, stats.triangles);
    text_ = buffer;
}

} // namespace limber
