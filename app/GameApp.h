#pragma once
// Puts the game together: the runtime, the platform's services, the content,
// and the loop (headless fixed steps, or the window).
#include "app/AppOptions.h"

#include <memory>

namespace limber {

class Runtime;

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    int run();
    // What run() does before its loop: services, content, the first scene.
    // Benchmarks call it to measure the game as it runs.
    bool start();

    Runtime& runtime();

private:
    struct Parts;
    int runHeadless();
    void startPastEntry(const std::string& entry, const std::string& scene);

    AppOptions options_;
    std::unique_ptr<Parts> parts_;
};

} // namespace limber
