#include "platform/engine/base/ApplicationStartup.h"

#include "platform/engine/base/Application.h"

namespace engine {

namespace {
// A plain pointer, not a static object: nothing is destroyed behind the host's back at
// exit, after the engine's singletons may already be gone.
Application*& kept() {
    static Application* application = nullptr;
    return application;
}
}  // namespace

void keepApplication(Application* application) {
    Application* previous = kept();
    if (previous == application) return;
    kept() = application;
    delete previous;
}

Application* keptApplication() { return kept(); }

void endApplication() { keepApplication(nullptr); }

}  // namespace engine
