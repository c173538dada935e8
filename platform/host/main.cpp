#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Scene.h"
#include "platform/engine/VirtualClock.h"

namespace {

constexpr double DEFAULT_SECONDS = 3.0;

void usage() { std::fprintf(stderr, "usage: game-host [--frames N]\n"); }

// A whole non-negative number, nothing else.
bool parseCount(const char* text, unsigned long* out) {
    if (!text || !*text || *text == '-' || *text == '+') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long value = std::strtoul(text, &end, 10);
    if (errno != 0 || *end != '\0' || value > 100000000UL) return false;
    *out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Director* director = engine::Director::getInstance();
    unsigned long frames =
        static_cast<unsigned long>(std::lround(DEFAULT_SECONDS / director->getAnimationInterval()));
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc &&
            parseCount(argv[i + 1], &frames)) {
            ++i;
            continue;
        }
        usage();
        return 2;
    }

    auto* view = new engine::GLView();
    view->setFrameSize(960.0f, 540.0f);
    director->setOpenGLView(view);
    director->runWithScene(engine::Scene::create());

    double start = engine::VirtualClock::now();
    for (unsigned long i = 0; i < frames; ++i) director->runFrame();
    std::printf("game-host: ran %lu frames, %.3f s of virtual time on an empty scene\n", frames,
                engine::VirtualClock::now() - start);
    return 0;
}
