/*
 * Brings the game up, pauses and resumes it with the system, and rebuilds the shader programs when
 * the GL context is lost. Launch prepares what scenes rely on first: sheets, programs and screen
 * size come before the splash scene is created, the search path and audio manager before it runs.
 * PROGRAM_TEXTS and PROGRAM_NAMES are parallel tables shared by launch and onRendererRecreated().
 * The listener pointer and updateScheduled record what launch registered, so that the destructor
 * can undo it.
 */
#include "shell/AppDelegate.h"

#include <cstdlib>

#include "library/AudioManager.h"
#include "library/LayoutUtil.h"
#include "library/Logger.h"
#include "library/ShaderTexts.h"
#include "platform/audio/Ck.h"
#include "platform/engine/base/ApplicationStartup.h"
#include "platform/engine/base/Device.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/base/SystemLog.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListenerCustom.h"
#include "platform/engine/events/GLView.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/nodes/SpriteFrameCache.h"
#include "platform/engine/rendering/GLProgram.h"
#include "platform/engine/rendering/GLProgramCache.h"
#include "play/manager/MusicPlayManager.h"
#include "play/scene/MusicPlayScene.h"
#include "shell/SplashScene.h"

namespace murex {

namespace {

struct ProgramTexts {
    const char* vertex;
    const char* fragment;
};

// Entry i here is cached under PROGRAM_NAMES[i], so both tables must keep one order: index 1 is
// the HSV pair and goes in as hsv_shader. A new program also needs the count of 4 changed in the
// tables, the declaration and both loops.
const ProgramTexts PROGRAM_TEXTS[4] = {
    {vexelLib::SHADER_ADD_COLOR_V, vexelLib::SHADER_ADD_COLOR_F},
    {vexelLib::SHADER_HSV_V, vexelLib::SHADER_HSV_F},
    {vexelLib::SHADER_UV_V, vexelLib::SHADER_UV_F},
    {vexelLib::SHADER_CUSTOM_LABEL_V, vexelLib::SHADER_CUSTOM_LABEL_F},
};

const char* const SHEETS[] = {
    "Common/sprites.plist",          "Top/sprites.plist",
    "MusicSelect/sprites.plist",     "MusicPlay/sprites.plist",
    "MusicPlayResult/sprites.plist", "MusicPlayPause/sprites.plist",
};

}  // namespace

const char* const AppDelegate::PROGRAM_NAMES[4] = {"add_color", "hsv_shader", "uv_shader",
                                                   "custom_label"};

AppDelegate::~AppDelegate() {
    engine::Director* director = engine::Director::getInstance();
    if (rendererRecreatedListener) {
        director->getEventDispatcher()->removeEventListener(rendererRecreatedListener);
        // Gives back the reference taken by retain() at launch, after the listener has left the
        // dispatcher.
        rendererRecreatedListener->release();
        rendererRecreatedListener = nullptr;
    }
    // Stopped before the audio shutdown, so the per-frame CkUpdate() does not run on a kit that
    // has been shut down. The flag is false if launch never got that far.
    if (updateScheduled) director->getScheduler()->unscheduleUpdate(this);
    vexelLib::AudioManager::getInstance()->shutdown();
}

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    engine::Application::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    vexelLib::Logger::log("launch");
    std::srand(static_cast<unsigned int>(engine::Device::getCurrentTimeSeconds()));

    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(new engine::GLView(WINDOW_TITLE));

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : SHEETS) frames->addSpriteFramesWithFile(sheet);

    engine::GLProgramCache* programs = engine::GLProgramCache::getInstance();
    for (int i = 0; i < 4; ++i) {
        engine::GLProgram* program = engine::GLProgram::createWithSources(
            PROGRAM_TEXTS[i].vertex, PROGRAM_TEXTS[i].fragment);
        // A program that fails to build is left out and the launch goes on; onRendererRecreated()
        // skips its name in turn.
        if (program) programs->addGLProgram(program, PROGRAM_NAMES[i]);
    }

    director->setAnimationInterval(ANIMATION_INTERVAL);
    director->getScheduler()->scheduleUpdate(this, 0, false);
    updateScheduled = true;

    // SHOW_ALL scales by the smaller ratio: on 1920 x 1200 that is 2, not 2.22, so the picture is
    // 1920 x 1080 with 60-pixel bars above and below.
    director->setDesignResolutionSize(960, 540, engine::ResolutionPolicy::SHOW_ALL);
    // LayoutUtil is told the size separately; keep it equal to the design size and set it before
    // the splash scene is created.
    vexelLib::LayoutUtil::setScreenSize(engine::Size(960, 540));

    engine::Scene* splash = SplashScene::createScene();

    rendererRecreatedListener = engine::EventListenerCustom::create(
        engine::EVENT_RENDERER_RECREATED, [this](engine::EventCustom*) { onRendererRecreated(); });
    rendererRecreatedListener->retain();
    director->getEventDispatcher()->addEventListenerWithFixedPriority(rendererRecreatedListener, 1);

    // Last, so that a packaged file wins over a downloaded one of the same name.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath(files->getWritablePath() + DOWNLOAD_FOLDER);

    vexelLib::AudioManager::getInstance();

    director->runWithScene(splash);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    vexelLib::AudioManager::getInstance()->pauseAll();
    auto* play = dynamic_cast<MusicPlayScene*>(director->getRunningScene());
    MusicPlayManager* manager = play ? play->getMusicPlayManager() : nullptr;
    // A play in another state gets no pause layer, and for any other kind of scene the cast gives
    // null and nothing is opened.
    if (manager && manager->getState() == MusicPlayManager::Playing) play->showPauseLayer();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    vexelLib::AudioManager::getInstance()->resumeAll();
}

void AppDelegate::onRendererRecreated() {
    engine::GLProgramCache* programs = engine::GLProgramCache::getInstance();
    for (int i = 0; i < 4; ++i) {
        engine::GLProgram* program = programs->getGLProgram(PROGRAM_NAMES[i]);
        if (!program) continue;
        // The old GL handles died with the context, so the program is reset before it is built
        // again; uniforms come last because their locations are known after linking.
        program->reset();
        program->initWithSources(PROGRAM_TEXTS[i].vertex, PROGRAM_TEXTS[i].fragment);
        program->link();
        program->updateUniforms();
    }
}

void AppDelegate::update(float) { CkUpdate(); }

}  // namespace murex

namespace engine {

void applicationStartupHook(JNIEnv*) {
    SystemLog::write(SystemLog::PRIORITY_DEBUG, "main", "applicationStartupHook");
    keepApplication(new murex::AppDelegate());
}

}  // namespace engine
