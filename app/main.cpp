#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/SettingsTool.h"

int main(int argc, char** argv) {
    limber::CommandLine cl = limber::parseCommandLine(argc, argv);
    switch (cl.mode) {
    case limber::CommandLine::Mode::Exit: return cl.exitCode;
    case limber::CommandLine::Mode::Settings: return limber::runSettingsCommand(cl.settings);
    case limber::CommandLine::Mode::Play: break;
    }
#ifdef __EMSCRIPTEN__
    // The page runs the frames after main returns: the game stays for as long as the page.
    auto* app = new limber::GameApp(cl.play);
    return app->run();
#else
    limber::GameApp app(cl.play);
    return app.run();
#endif
}
