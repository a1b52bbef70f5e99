/*
 * Keeps the overlay's averaged frame time and text, and picks the screen corner for its box.
 * Timing is gathered on every frame call, shown or hidden, while the text is rebuilt only when
 * visible.
 */
#include "platform/sdl/DebugOverlay.h"

#include <algorithm>
#include <cstdio>

namespace limber {

bool DebugOverlay::handle(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN) return false;
    if (e.key.keysym.sym != SDLK_F3 && e.key.keysym.scancode != SDL_SCANCODE_F3) return false;
    // Key repeats are still reported as handled, but don't toggle, or holding the key would make
    // the overlay flicker.
    if (!e.key.repeat) toggle();
    return true;
}

void DebugOverlay::frame(double seconds, const FrameStats& stats) {
    sum_ += seconds;
    ++frames_;
    // A shown time of zero lets the first frame appear at once. Later, 30 frames adding up to 0.5
    // s give 16.67 ms, or 60 fps.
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

Rect DebugOverlay::place(glm::vec2 box, int width, int height, const std::vector<Rect>& buttons) {
    const float right = static_cast<float>(width) - box.x;
    const float top = static_cast<float>(height) - box.y;
    const Rect corners[] = {{0.f, 0.f, box.x, box.y}, {0.f, top, box.x, box.y}, {right, 0.f, box.x, box.y},
                            {right, top, box.x, box.y}};
    Rect best = corners[0];
    float bestCovered = -1.f;
    for (const Rect& c : corners) {
        float covered = 0.f;
        for (const Rect& b : buttons) {
            float w = std::min(c.x + c.width, b.x + b.width) - std::max(c.x, b.x);
            float h = std::min(c.y + c.height, b.y + b.height) - std::max(c.y, b.y);
            // Both sides must be positive: two negative ones would multiply to a false overlap.
            if (w > 0.f && h > 0.f) covered += w * h;
        }
        if (covered == 0.f) return c;
        // Strictly less, so on a tie the earlier corner stays.
        if (bestCovered < 0.f || covered < bestCovered) {
            best = c;
            bestCovered = covered;
        }
    }
    return best;
}

} // namespace limber
