// Start-up's start mark: prints "exec NS" (CLOCK_MONOTONIC) to stderr and, at
// once, replaces itself with the command it is given, so that the mark is the
// moment of the exec and neither a shell's fork nor an interpreter's start counts.
//   build/ExecMark COMMAND [ARG ...]   (bench/startup.sh runs both programs through it)
#include <cstdio>
#include <ctime>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ExecMark COMMAND [ARG ...]\n");
        return 2;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "exec %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stderr);
    execvp(argv[1], argv + 1);
    std::perror("ExecMark: exec");
    return 127;
}
