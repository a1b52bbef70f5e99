/*
 * Routes a finished ad's label through a table to a named operation on a live component. Both the
 * component type and the operation are looked up by string, so renaming either without changing
 * the table stops that reward from arriving.
 */
#include "game/monetisation/RewardReceivers.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/settings/StoredSettings.h"

#include <array>
#include <string>

namespace limber {

namespace {
constexpr std::array<RewardReceiver, 4> receivers = {{
    {"LevelSkip", "UiManager", "LevelSkipReward"},
    {"AvatarAd", "UiManager", "RewardAvatar"},
    {"FlagAd", "UiManager", "RewardFlag"},
    {"ShopAd", "ShopManager", "AdResult"},
}};

// Searches from the back of the runtime's object list and skips objects being destroyed, so a
// dying screen cannot take the reward. Null when no object carries the type.
Component* newestLive(Runtime& runtime, std::string_view typeName) {
    std::vector<SceneObject*> objects = runtime.allObjects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if ((*it)->isBeingDestroyed()) continue;
        else if (Component* c = (*it)->getComponentByTypeName(typeName)) return c;
    return nullptr;
}
} // namespace

std::span<const RewardReceiver> defaultRewardReceivers() { return receivers; }

bool deliverReward(Runtime& runtime, std::span<const RewardReceiver> table, std::string_view label) {
    for (const RewardReceiver& r : table) {
        if (r.label != label) continue;
        Component* receiver = newestLive(runtime, r.component);
        // Ends the search without a warning; later rows with the same label are not tried.
        if (!receiver) return false;
        // Whatever the reward stores is one write.
        StoredSettings::Group reward(runtime.settings());
        // Unlike a missing receiver, a missing operation is logged, since the table and the
        // component then disagree.
        if (!receiver->callOperation(r.operation)) {
            Log::warning(std::string(r.component) + " has no operation \"" + std::string(r.operation) +
                         "\" for the reward " + std::string(label));
            return false;
        }
        return true;
    }
    return false;
}

} // namespace limber
