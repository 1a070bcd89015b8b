// Entry point of the game on the desktop and headless.
#include <cstdio>

int main(int argc, char** argv) {
    std::printf("Hollowmere: the game has no screens yet.\n");
    return 0;
}
