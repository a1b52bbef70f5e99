#include "platform/web/WebPage.h"

#include "engine/settings/DurableFile.h"

#include <cstdint>
#include <emscripten.h>
#include <memory>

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

void runFrames(std::function<bool()> frame) {
    auto* frames = new Frames{std::move(frame), DurableFile::completedWrites()};
    // 0: at the browser's animation frame rate. No infinite loop: main returns and the page runs on.
    emscripten_set_main_loop_arg(step, frames, 0, false);
}

void storeDataFolder() {
    EM_ASM({ Module.limberStore(); });
}

bool online() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }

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
