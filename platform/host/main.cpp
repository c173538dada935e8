#include <cstdio>

int main() {
    std::printf("game-host: the engine is not built yet\n");
    return 0;
}
