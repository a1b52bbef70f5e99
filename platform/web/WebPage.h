#pragma once
// The game's side of the page it runs in (web/index.html and platform/web/page-glue.js).
//
// The data folder is an IndexedDB-backed folder that the page loads before main runs;
// after every frame in which a durable write completed (a settings flush, a record
// saved) it is written back. IndexedDB keeps each write-back whole or not at all, and
// the folder is read in one go between frames, so a tab closed at any moment keeps the
// previous write-back or the new one, never a mix.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace limber::WebPage {

// Calls frame from the browser's animation frames until it returns false. Returns at
// once: the page keeps running after main has returned.
void runFrames(std::function<bool()> frame);

// Writes the data folder back to the browser's storage now (one write-back at a time;
// a request during one runs again when it is done).
void storeDataFolder();

// The browser's own idea of whether a network is there.
bool online();

// False only when the file surely is not there. The browser's file system raises an error
// inside for every missing path it is asked about: this looks for the name in its folder's
// listing instead, which raises none (about 40 us a look where a stat takes 140 us).
bool mayExist(const std::filesystem::path& file);
// Opens an http or https address in a new tab; false when the browser refused.
bool openInNewTab(const std::string& url);

// A fatal error of the page (a trap, an abort, an uncaught exception) is written to this
// file, with the scene last noted, and stored at once.
void recordCrashesIn(const std::filesystem::path& file);
void noteScene(std::string_view scene);

// The time of each frame's logic step and the heap allocations made during it, read by
// bench/web-frames.py through Module._limber_frame_stats.
void noteStep(double seconds, unsigned long long allocations);
unsigned long long allocationsSoFar();

// One fixed logic step of the running game, which bench/web-frames.py runs many times back to
// back through Module._limber_steps, as LevelBench steps natively (it plays the game on).
void setBackToBackStep(std::function<void()> step);

// Where something the game shows is on the screen, in drawable pixels ((0, 0) bottom-left):
// the browser tests ask it through Module._limber_locate so that they can touch it for real.
using Locator = std::function<bool(std::string_view what, float fx, float fy, float& x, float& y)>;
void setLocator(Locator locator);
Locator& locator();

} // namespace limber::WebPage
