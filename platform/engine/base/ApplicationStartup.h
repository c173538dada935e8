#pragma once

class JNIEnv;

namespace engine {

class Application;

// The native start-up hook. The game's application shell defines it; the host activity
// calls it once, on the main thread, before the first frame, with the calling thread's
// JNIEnv. It creates the game's application object and hands it to keepApplication.
// The platform does not define it: a host links it weakly and, when the game has none,
// runs without an application (an empty scene).
void applicationStartupHook(JNIEnv* env);

// The process-wide home of the application object. Main thread only.
// keepApplication takes ownership of the object and deletes the one kept before (null
// just deletes that one). endApplication deletes the kept object, whose destructor runs
// the game's teardown; the host calls it when it shuts down, while the director and its
// event dispatcher still hold the running scene.
void keepApplication(Application* application);
Application* keptApplication();
void endApplication();

}  // namespace engine
