#include "game/frame/ArrivalProgress.h"

#include "engine/settings/StoredSettings.h"
#include "game/frame/Progression.h"
#include "game/services/StoredKeys.h"

#include <charconv>

namespace limber {

namespace {
// n for "Level" n within 1..20, else 0.
int levelNumber(const std::string& scene) {
    const std::string prefix = "Level";
    if (scene.rfind(prefix, 0) != 0 || scene.size() == prefix.size()) return 0;
    int n = 0;
    const char* first = scene.data() + prefix.size();
    const char* last = scene.data() + scene.size();
    auto [end, error] = std::from_chars(first, last, n);
    if (error != std::errc() || end != last || *first == '0') return 0;
    return n >= 1 && n <= Progression::levelCount ? n : 0;
}
} // namespace

bool storeArrivalProgress(StoredSettings& settings, const std::string& scene) {
    // Tutorial flags are only raised: a finished tutorial is never made pending again.
    if (scene == Progression::firstTutorialScene) return true;
    if (scene == Progression::secondTutorialScene) {
        settings.setInt(StoredKeys::firstTutorial, 1);
        return true;
    }
    const int n = levelNumber(scene);
    if (n == 0) return false;
    settings.setInt(StoredKeys::firstTutorial, 1);
    settings.setInt(StoredKeys::secondTutorial, 1);
    // In random play any level may come with any count; the count stays.
    if (settings.getInt(StoredKeys::randomLevelsStart, 0) != 1) settings.setInt(StoredKeys::levelAt, n - 1);
    return true;
}

} // namespace limber
