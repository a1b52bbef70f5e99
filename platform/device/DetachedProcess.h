#pragma once
// Starting a helper program and not waiting for it, the way a desktop hands a
// web address to the user's browser.
#include <string>
#include <vector>

namespace limber {

struct SpawnResult {
    int pid = -1;   // the child's process id when it started
    int error = 0;  // errno value when it did not
    bool started() const { return pid > 0; }
};

// Runs argv[0], looked up in PATH, with argv as its arguments: no shell is
// involved, so nothing in the arguments is interpreted. The child gets its own
// session, /dev/null for stdin and stdout and none of our other descriptors
// except stderr. It is reaped in the background once it exits, so it never
// lingers as a zombie and the caller never blocks on it.
SpawnResult spawnDetached(const std::vector<std::string>& argv);

} // namespace limber
