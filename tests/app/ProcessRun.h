#pragma once
// Runs the game's executable as a child process and collects what it printed.
#include "tests/support/TestWorld.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

namespace limber::test {

struct ProcessResult {
    int status = -1; // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// args are given to a shell as they stand; quote what needs it.
inline ProcessResult runLimberProcess(const std::string& args) {
    TempDir scratch;
    const std::string errFile = (scratch.path() / "stderr.txt").string();
    const std::string cmd = limberBinary().string() + " " + args + " 2>" + errFile;
    ProcessResult result;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return result;
    std::array<char, 4096> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) result.out.append(buf.data(), n);
    const int rc = ::pclose(p);
    if (WIFEXITED(rc)) result.status = WEXITSTATUS(rc);
    std::ifstream in(errFile);
    std::ostringstream err;
    err << in.rdbuf();
    result.err = err.str();
    return result;
}

} // namespace limber::test
