#pragma once
// The app-services manager: remote configuration, analytics and crash
// reporting. This is its frame: the single instance and the remote switch the
// entry scene reads, at its in-app default until remote values are applied.
#include "engine/core/Component.h"

namespace limber {

class FirebaseManager : public Component {
public:
    // The live instance; when there is none, a "FirebaseManager" object is created.
    static FirebaseManager* Instance();

    // Remote value "isOnline": true makes the game wait for a network connection.
    bool isOnline = true;

    bool IsOnline() const { return isOnline; }

    void onCreate() override;

private:
    static void registerReset();

    static inline Ref<FirebaseManager> instance;
};

} // namespace limber
