#pragma once
// Turns the button on its own object into a privacy-policy button: each
// press opens the policy once.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace limber {

class PrivacyHandler : public Component {
public:
    Ref<Button> PrivacyPolicyBtn;

    void onStart() override;
    void onDestroy() override;

private:
    int listener_ = 0;
};

} // namespace limber
