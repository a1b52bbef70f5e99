#include <cstdio>

int main() {
    std::fprintf(stderr, "limber: not built yet\n");
    return 1;
}
