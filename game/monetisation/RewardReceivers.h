#pragma once
// Who receives the reward of a rewarded ad, by its label. A receiver is an
// operation of a component type, called on that type's newest live
// component, the one its own static instance points at; the ad code does not
// depend on the screens that ask for ads.
#include <span>
#include <string_view>

namespace limber {

class Runtime;

struct RewardReceiver {
    std::string_view label;
    std::string_view component;
    std::string_view operation;
};

// "LevelSkip", "AvatarAd", "FlagAd" (UiManager) and "ShopAd" (ShopManager).
std::span<const RewardReceiver> defaultRewardReceivers();

// Matches the label exactly, in table order, and calls the first match's
// operation. False when no label matches or no receiver is alive.
bool deliverReward(Runtime& runtime, std::span<const RewardReceiver> receivers, std::string_view label);

} // namespace limber
