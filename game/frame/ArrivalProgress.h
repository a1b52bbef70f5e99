#pragma once
// The progress a player has when play brings them to a scene: a start straight
// in that scene (the developer's --scene) stores it first, so that the level
// number, the next button and the level events read as they would after
// playing there. Tutorial flags are only raised; levels in random play keep
// their stored count; "Level" n in sequential play stores "levelAt" n - 1.
#include <string>

namespace limber {

class StoredSettings;

// True when the scene is one that play reaches (a tutorial or "Level" 1..20)
// and the stored progress now leads there.
bool storeArrivalProgress(StoredSettings& settings, const std::string& scene);

} // namespace limber
