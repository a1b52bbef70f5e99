#include "platform/web/WebPage.h"

#include "engine/settings/DurableFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <emscripten.h>
#include <memory>
#include <string>
#include <vector>

namespace limber::WebPage {

namespace {
struct Frames {
    std::function<bool()> frame;
    std::uint64_t storedWrites = 0;
    bool shown = false;
};

void step(void* arg) {
    auto* frames = static_cast<Frames*>(arg);
    const bool more = frames->frame();
    if (!frames->shown) {
        frames->shown = true;
        EM_ASM({ Module.limberFirstFrame && Module.limberFirstFrame(); });
    }
    if (std::uint64_t writes = DurableFile::completedWrites(); writes != frames->storedWrites) {
        frames->storedWrites = writes;
        storeDataFolder();
    }
    if (!more) {
        emscripten_cancel_main_loop();
        EM_ASM({ Module.limberEnded && Module.limberEnded(); });
    }
}
} // namespace

Locator& locator() {
    static Locator l;
    return l;
}

namespace {
struct StepStats {
    double total = 0, max = 0;
    unsigned long long frames = 0, allocatingFrames = 0, allocations = 0;
    std::vector<float> times; // for the median; room made once, at the first read
};
StepStats& stepStats() {
    static StepStats s;
    return s;
}
unsigned long long heapAllocations = 0;
} // namespace

void noteStep(double seconds, unsigned long long allocations) {
    StepStats& s = stepStats();
    s.total += seconds;
    s.max = std::max(s.max, seconds);
    ++s.frames;
    if (s.times.size() < s.times.capacity()) s.times.push_back(static_cast<float>(seconds));
    s.allocations += allocations;
    if (allocations) ++s.allocatingFrames;
}

unsigned long long allocationsSoFar() { return heapAllocations; }

void setLocator(Locator l) { locator() = std::move(l); }

namespace {
std::function<void()>& backToBackStep() {
    static std::function<void()> step;
    return step;
}
} // namespace

void setBackToBackStep(std::function<void()> step) { backToBackStep() = std::move(step); }

void runFrames(std::function<bool()> frame) {
    auto* frames = new Frames{std::move(frame), DurableFile::completedWrites()};
    // 0: at the browser's animation frame rate. No infinite loop: main returns and the page runs on.
    emscripten_set_main_loop_arg(step, frames, 0, false);
}

void storeDataFolder() {
    EM_ASM({ Module.limberStore(); });
}

bool online() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }

bool mayExist(const std::filesystem::path& file) {
    // The path is split in the page: no string of the game's heap is made for a look.
    return EM_ASM_INT({
        var path = UTF8ToString($0);
        var name = PATH.basename(path);
        if (!name || name === '.' || name === '..' || path.endsWith('/')) return 1;
        // Only a missing folder raises (the data folder is always there); 44 is ENOENT. A path
        // through something else than a folder is left to the caller's own look.
        try {
            return FS.readdir(PATH.dirname(path)).indexOf(name) >= 0 ? 1 : 0;
        } catch (e) {
            return e.errno === 44 ? 0 : 1;
        }
    }, file.c_str()) != 0;
}

bool openInNewTab(const std::string& url) {
    return EM_ASM_INT({ return Module.limberOpen(UTF8ToString($0)) ? 1 : 0; }, url.c_str()) != 0;
}

void recordCrashesIn(const std::filesystem::path& file) {
    EM_ASM({ Module.limberCrashFile = UTF8ToString($0); }, file.c_str());
}

void noteScene(std::string_view scene) {
    const std::string name(scene);
    EM_ASM({ Module.limberScene = UTF8ToString($0); }, name.c_str());
}

} // namespace limber::WebPage

// Every allocation through operator new is counted, so that a frame that allocates shows.
void* operator new(std::size_t n) {
    ++limber::WebPage::heapAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    std::abort();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++limber::WebPage::heapAllocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// "frames total_ms max_ms allocating_frames allocations median_ms" of the logic steps since the
// last call, which resets them.
extern "C" EMSCRIPTEN_KEEPALIVE const char* limber_frame_stats() {
    static std::string answer;
    auto& s = limber::WebPage::stepStats();
    double median = 0;
    if (!s.times.empty()) {
        auto mid = s.times.begin() + static_cast<long>(s.times.size() / 2);
        std::nth_element(s.times.begin(), mid, s.times.end());
        median = *mid;
    }
    answer = std::to_string(s.frames) + " " + std::to_string(s.total * 1e3) + " " + std::to_string(s.max * 1e3) + " " +
             std::to_string(s.allocatingFrames) + " " + std::to_string(s.allocations) + " " + std::to_string(median * 1e3);
    std::vector<float> times = std::move(s.times);
    times.clear();
    if (times.capacity() == 0) times.reserve(1 << 16);
    s = {};
    s.times = std::move(times);
    return answer.c_str();
}

// The mean wall time of one of n fixed logic steps run back to back, in microseconds; -1 before
// the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE double limber_steps(int n) {
    auto& step = limber::WebPage::backToBackStep();
    if (!step || n <= 0) return -1;
    const double start = emscripten_get_now();
    for (int i = 0; i < n; ++i) step();
    return (emscripten_get_now() - start) * 1e3 / n;
}

// "x y" of what the locator found, or "" when nothing matches. The string lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* limber_locate(const char* what, float fx, float fy) {
    static std::string answer;
    answer.clear();
    float x = 0, y = 0;
    auto& l = limber::WebPage::locator();
    if (l && l(what, fx, fy, x, y)) answer = std::to_string(x) + " " + std::to_string(y);
    return answer.c_str();
}
