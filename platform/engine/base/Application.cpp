/*
 * Registers the one application object in a function-local static and wraps its lifecycle
 * overrides, sending the matching director event after each background or foreground override. The
 * GL attributes live in a second static, so they can be set before an application exists.
 */
#include "platform/engine/base/Application.h"

#include "platform/engine/base/Director.h"
#include "platform/engine/events/EventDispatcher.h"

namespace engine {

namespace {
Application*& current() {
    static Application* application = nullptr;
    return application;
}

GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}
}  // namespace

Application::Application() { current() = this; }

Application::~Application() {
    // A newer application may already have registered itself, as when keepApplication deletes the
    // previous one; its registration must survive.
    if (current() == this) current() = nullptr;
}

Application* Application::getInstance() { return current(); }

int Application::run() {
    initGLContextAttrs();
    return applicationDidFinishLaunching() ? 0 : 1;
}

void Application::didEnterBackground() {
    applicationDidEnterBackground();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        engine::EVENT_COME_TO_BACKGROUND);
}

void Application::willEnterForeground() {
    applicationWillEnterForeground();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        engine::EVENT_COME_TO_FOREGROUND);
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }

GLContextAttrs Application::getGLContextAttrs() { return contextAttrs(); }

}  // namespace engine
