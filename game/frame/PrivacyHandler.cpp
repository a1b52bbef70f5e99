/*
 * Finds the button beside it at start and adds a click listener that looks up the ads manager at
 * each press and has it show the policy; destruction removes the listener if the button still
 * exists.
 */
#include "game/frame/PrivacyHandler.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "game/monetisation/AdsManager.h"

namespace limber {

LIMBER_COMPONENT(PrivacyHandler) {}

void PrivacyHandler::onStart() {
    PrivacyPolicyBtn.reset(sceneObject().getComponent<Button>());
    if (!PrivacyPolicyBtn) {
        Log::warning("PrivacyHandler on \"" + sceneObject().path() + "\" has no button beside it");
        return;
    }
    listener_ = PrivacyPolicyBtn->onClick.addListener([] {
        if (AdsManager* ads = instanceOf<AdsManager>()) ads->ShowPrivacyPolicy();
    });
}

void PrivacyHandler::onDestroy() {
    if (listener_ && PrivacyPolicyBtn) PrivacyPolicyBtn->onClick.removeListener(listener_);
    listener_ = 0;
}

} // namespace limber
