#pragma once

namespace engine {

// What the GL context is asked for (the game asks for 8-bit RGBA, depth 24, stencil 8).
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

// The application object: the game derives from it once. The host owns the object and
// calls it on the main thread: run() at start-up, then didEnterBackground /
// willEnterForeground as the app goes away and comes back. At most one exists at a time;
// getInstance gives it (or nullptr).
class Application {
public:
    Application();
    virtual ~Application();

    static Application* getInstance();

    // Start-up: initGLContextAttrs, then applicationDidFinishLaunching. Returns 0 on
    // success, 1 when launching reports failure.
    int run();
    // The host's calls: each runs the override, then sends the director's
    // background / foreground custom event.
    void didEnterBackground();
    void willEnterForeground();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
};

}  // namespace engine
