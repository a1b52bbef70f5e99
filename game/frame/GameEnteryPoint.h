#pragma once
// The entry scene's controller: makes sure the consent key exists, waits for
// a network when the remote switch asks for one, gates on consent, starts the
// ad service, offers the app-open ad and loads the first playable scene.
#include "engine/core/Component.h"
#include "game/services/StoredKeys.h"

namespace limber {

class GameEnteryPoint : public Component {
public:
    static constexpr const char* privacyKey = StoredKeys::privacyAccepted;

    Ref<SceneObject> PrivacyPanel;
    Ref<SceneObject> LoadingPanel;
    float TimeToLoadNextScene = 5;

    // Bound to the consent panel's accept button.
    void AcceptPrivacyAndProceed();
    // Bound to the consent panel's privacy-policy button.
    void ShowPrivacyPolicy();

    // A start straight in another scene (a developer's): what this sequence
    // leaves behind for the scenes after it, without its waits, panels and
    // app-open offer. The ad service starts only when consent was already given,
    // as it would have been to get that far. The sequence itself no longer runs.
    void StartElsewhere();

    void onStart() override;

private:
    Routine StartSequenceCo();
    void StartGame();
    void beginLoading();
    Routine LoadNextSceneCo();
    // Reads the scene and template files in the loading wait, one a frame.
    Routine ReadContentAheadCo();
    bool networkReachable() const;

    bool loading_ = false;
};

} // namespace limber
