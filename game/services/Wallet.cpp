/*
 * Keeps no balance of its own: reads go to the stored total, and spending runs through the same
 * add that clamps, stores, flushes and announces.
 */
#include "game/services/Wallet.h"

#include "engine/core/Log.h"
#include "engine/core/RuntimeModule.h"
#include "engine/settings/StoredSettings.h"
#include "game/services/StoredKeys.h"

#include <algorithm>
#include <string>

namespace limber {

Wallet& Wallet::of(Runtime& runtime) { return runtimeModule<Wallet>(runtime); }

int32_t Wallet::balance() const { return runtime_.settings().getInt(StoredKeys::totalCoins, 0); }

int32_t Wallet::add(int64_t change) {
    // Summed wide and clamped, so that an absurd stored balance cannot overflow.
    const int64_t sum = static_cast<int64_t>(balance()) + change;
    const int32_t clamped = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    if (clamped != sum)
        Log::warning("GameManager: the coin balance " + std::to_string(sum) + " does not fit; kept at " +
                     std::to_string(clamped));
    StoredSettings& settings = runtime_.settings();
    settings.setInt(StoredKeys::totalCoins, clamped);
    settings.flush();
    // Emitted after the store, so a subscriber that asks for balance() meets the new value.
    coinsChanged.emit(clamped);
    return clamped;
}

bool Wallet::spend(int32_t price) {
    // A negative price would turn into a gain at the minus below. A price equal to the balance
    // passes and leaves 0.
    if (price < 0 || balance() < price) return false;
    add(-static_cast<int64_t>(price));
    return true;
}

} // namespace limber
