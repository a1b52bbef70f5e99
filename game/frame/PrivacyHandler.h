#pragma once
// Turns the button on its own object into a privacy-policy button: each
// press opens the policy once.
#include "engine/core/Component.h"

#if __has_include("engine/ui/Button.h")
#include "engine/ui/Button.h"
#define LIMBER_HAS_BUTTON 1
#else
#define LIMBER_HAS_BUTTON 0
#endif

namespace limber {

class PrivacyHandler : public Component {
public:
#if LIMBER_HAS_BUTTON
    Ref<Button> PrivacyPolicyBtn;
#endif

    void onStart() override;
    void onDestroy() override;

private:
    int listener_ = 0;
};

} // namespace limber
