/*
 * Turns argv into play options, a settings command, or a request to exit with a code.
 * parseCommandLine lets CLI11 fill flags and plain strings first, then hands the structured texts
 * to the small parsers above it. These return nothing on malformed text, which becomes a
 * ValidationError, so a bad value leaves through the same handler as an unknown option. Gestures
 * build on timed paths: the time is cut off the end first, then the points, and what remains is
 * the path.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>

namespace limber {

std::optional<TimedPath> parseTimedPath(const std::string& text) {
    auto at = text.rfind('@');
    if (at == std::string::npos || at == 0 || at + 1 >= text.size()) return std::nullopt;
    const std::string number = text.substr(at + 1);
    char* end = nullptr;
    double t = std::strtod(number.c_str(), &end);
    // The end pointer must reach the terminator, so "3s" fails. Writing the test as !(t >= 0)
    // refuses NaN along with negative numbers, since NaN fails any comparison.
    if (end == number.c_str() || *end != '\0' || !(t >= 0)) return std::nullopt;
    return TimedPath{text.substr(0, at), t};
}

namespace {
bool parseFraction(const std::string& text, float& out) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The empty check is needed because strtod leaves end on the terminator of an empty string,
    // which would pass as 0. The negated range test also turns NaN away.
    if (text.empty() || *end != '\0' || !(v >= -1 && v <= 2)) return false; // a little outside reaches past an edge
    out = static_cast<float>(v);
    return true;
}
bool parsePoint(const std::string& text, float& x, float& y) {
    auto comma = text.find(',');
    // Only the first comma splits, so in "0.5,0.5,1" the second part is "0.5,1" and fails as a
    // number. x may already be written when y fails; the caller drops the whole gesture then.
    return comma != std::string::npos && parseFraction(text.substr(0, comma), x) && parseFraction(text.substr(comma + 1), y);
}
} // namespace

// points must be 1 or 2, as pieces has two slots. With 2, "Menu/Play:0.5,0.25:1,0@2" gives time 2,
// then pieces[1] = "1,0", pieces[0] = "0.5,0.25" and path "Menu/Play".
std::optional<WidgetGesture> parseWidgetGesture(const std::string& text, int points) {
    auto timed = parseTimedPath(text);
    if (!timed) return std::nullopt;
    WidgetGesture g;
    g.time = timed->time;
    std::string rest = timed->path;
    std::string pieces[2];
    // Points are taken from the right, last one first, so colons further left stay part of the
    // path. A colon at position 0 would leave no path and is refused.
    for (int i = points - 1; i >= 0; --i) {
        auto colon = rest.rfind(':');
        if (colon == std::string::npos || colon == 0) return std::nullopt;
        pieces[i] = rest.substr(colon + 1);
        rest.resize(colon);
    }
    g.path = rest;
    if (!parsePoint(pieces[0], g.fromX, g.fromY)) return std::nullopt;
    // A press ends where it starts, so both ends hold the same point instead of toX and toY
    // keeping their 0.5 defaults.
    if (points == 1) {
        g.toX = g.fromX;
        g.toY = g.fromY;
    } else if (!parsePoint(pieces[1], g.toX, g.toY)) {
        return std::nullopt;
    }
    return g;
}

// The key ends at the first '=' and the type at the first ':' after it, so a value may contain
// both: "name=string:a=b:c" gives value "a=b:c". The value is not checked against its type here,
// and an empty one passes; parseSettingValue judges it later.
std::optional<SettingAssignment> parseSettingAssignment(const std::string& text) {
    auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    auto colon = text.find(':', eq + 1);
    if (colon == std::string::npos) return std::nullopt;
    SettingAssignment a{text.substr(0, eq), text.substr(eq + 1, colon - eq - 1), text.substr(colon + 1)};
    if (a.type != "int" && a.type != "float" && a.type != "string") return std::nullopt;
    return a;
}

CommandLine parseCommandLine(int argc, char** argv) {
    CommandLine result;
    CLI::App app{"Limber: drag the limb handles onto their destinations before the countdown ends."};
    app.set_version_flag("--version", std::string("limber 0.1"));
    // CLI11 keeps references to the bound variables and writes them during parse, so result and
    // the locals below must outlive that call.
    AppOptions& o = result.play;
    std::string dataDir, assetsDir, adsConfig, remoteConfig;
    std::vector<std::string> clicks, screenshots, presses, drags, saveRecords;
    bool online = false, offline = false;
    std::string seconds;
    app.add_flag("--headless", o.headless, "No window and no audio device; fixed 1/60 s steps as fast as the CPU allows");
    app.add_flag("--portrait", o.portrait, "A 720x1280 phone-shaped window");
    app.add_flag("--autoplay", o.autoplay, "Let the built-in player play");
    app.add_flag("--fixed-step", o.fixedStep,
                 "Every frame in the window advances a fixed 1/60 s, however long it took (benchmarks)");
    app.add_option("--data-dir", dataDir, "Folder of the stored settings and service files");
    app.add_option("--assets", assetsDir, "Content folder (default: the game's own)");
    app.add_option("--scene", o.scene, "Start in this scene instead of the first of the build list");
    // Read as text so that the check below decides what counts as a number; the option's count
    // then tells an absent --seconds from --seconds 0.
    auto* secondsOption = app.add_option("--seconds", seconds, "Quit after this many seconds (0: at once); time behind an ad counts");
    app.add_option("--log-file", o.logFile, "Also write the log to this file");
    auto* onlineFlag = app.add_flag("--online", online, "The device reports the network reachable");
    app.add_flag("--offline", offline, "The device reports the network not reachable")->excludes(onlineFlag);
    app.add_option("--click", clicks, "PATH@T: press the active button whose path ends with PATH at T seconds");
    app.add_option("--press", presses, "PATH:FX,FY@T: press at that fraction of the UI element whose path ends with PATH");
    app.add_option("--drag", drags, "PATH:FX,FY:FX,FY@T: drag across that element from one fraction of it to the other");
    app.add_option("--screenshot", screenshots, "FILE@T: write a PNG of the frame shown at T seconds");
    app.add_option("--ads-config", adsConfig, "Simulated ad network settings (default: ads.json in the data folder)");
    app.add_option("--wear-record", o.wearRecord, "FILE: every character wears the character record in FILE");
    app.add_option("--save-record", saveRecords, "FILE@T: write the look of the scene's first character to FILE at T seconds");
    app.add_option("--remote-config", remoteConfig, "Remote values (default: remote-config.json in the data folder)");

    auto* settingsCmd = app.add_subcommand("settings", "Change and print the stored settings");
    std::string settingsDir;
    std::vector<std::string> sets;
    settingsCmd->add_option("--data-dir", settingsDir, "Folder of the stored settings")->required();
    settingsCmd->add_option("--set", sets, "KEY=int:3 | KEY=float:0.5 | KEY=string:Yes");

    // The conversions stay inside the try so that their ValidationErrors reach the handler that
    // also takes CLI11's own errors.
    try {
        app.parse(argc, argv);
        for (auto& s : sets) {
            auto a = parseSettingAssignment(s);
            if (!a) throw CLI::ValidationError("--set", "expected KEY=int:3, KEY=float:0.5 or KEY=string:Yes, got " + s);
            result.settings.sets.push_back(*a);
        }
        for (auto& c : clicks) {
            auto t = parseTimedPath(c);
            if (!t) throw CLI::ValidationError("--click", "expected PATH@SECONDS, got " + c);
            o.clicks.push_back(*t);
        }
        for (auto& p : presses) {
            auto g = parseWidgetGesture(p, 1);
            if (!g) throw CLI::ValidationError("--press", "expected PATH:FX,FY@SECONDS, got " + p);
            o.presses.push_back(*g);
        }
        for (auto& d : drags) {
            auto g = parseWidgetGesture(d, 2);
            if (!g) throw CLI::ValidationError("--drag", "expected PATH:FX,FY:FX,FY@SECONDS, got " + d);
            o.drags.push_back(*g);
        }
        if (secondsOption->count() > 0) {
            char* end = nullptr;
            double v = std::strtod(seconds.c_str(), &end);
            // strtod accepts "inf" and "nan", so finiteness is tested separately. 0 is valid and
            // means quit at once.
            if (seconds.empty() || *end != '\0' || !std::isfinite(v) || v < 0)
                throw CLI::ValidationError("--seconds", "expected a number of seconds, 0 or more, got " + seconds);
            o.seconds = v;
        }
        for (auto& c : saveRecords) {
            auto t = parseTimedPath(c);
            if (!t) throw CLI::ValidationError("--save-record", "expected FILE@SECONDS, got " + c);
            o.saveRecords.push_back(*t);
        }
        for (auto& c : screenshots) {
            auto t = parseTimedPath(c);
            if (!t) throw CLI::ValidationError("--screenshot", "expected FILE@SECONDS, got " + c);
            o.screenshots.push_back(*t);
        }
    } catch (const CLI::ParseError& e) {
        result.mode = CommandLine::Mode::Exit;
        // CLI11 also reports --help and --version by throwing a ParseError. exit prints the
        // fitting text and returns 0 for those two, which is why only nonzero codes become 2.
        result.exitCode = app.exit(e);
        // A wrong value is a usage error, as for any command-line program.
        if (result.exitCode != 0) result.exitCode = 2;
        return result;
    }
    // True when the settings subcommand was given. Returning here leaves the play paths below
    // unset, as that mode reads only result.settings.
    if (*settingsCmd) {
        result.mode = CommandLine::Mode::Settings;
        result.settings.dataDir = settingsDir;
        return result;
    }
    o.dataDir = dataDir;
    o.assetsDir = assetsDir;
    o.adsConfig = adsConfig;
    o.remoteConfig = remoteConfig;
    // With neither flag forcedOnline stays empty, which is distinct from false. The excludes rule
    // above keeps both from being set together.
    if (online) o.forcedOnline = true;
    if (offline) o.forcedOnline = false;
    return result;
}

} // namespace limber
