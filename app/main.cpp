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
    limber::GameApp app(cl.play);
    return app.run();
}
