#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "library/AudioManager.h"
#include "library/HostNatives.h"
#include "library/LayoutUtil.h"
#include "library/ShaderTexts.h"
#include "library/TouchUtil.h"
#include "platform/audio/AudioKit.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/VirtualClock.h"
#include "platform/engine/events/GLView.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/nodes/Node.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/nodes/SpriteFrameCache.h"
#include "platform/engine/rendering/GLProgram.h"
#include "platform/engine/rendering/GLProgramCache.h"
#include "platform/engine/rendering/TextureCache.h"
#include "platform/engine/text/BMFontConfiguration.h"
#include "tests/support/ScreenStateReset.h"

namespace libtest {

// Frames of 50 ms, so that times in the tests read as multiples of a frame.
constexpr double FRAME = 0.05;

// A fresh director with a view and a running scene; the touch guard count at 0.
class LibraryTest : public ::testing::Test {
public:
    void SetUp() override { fresh(); }
    void TearDown() override {
        vexelLib::TouchUtil::resetForTests();
        engine::Director::getInstance()->setOpenGLView(nullptr);
        engine::Director::resetForTests();
    }

    void fresh() {
        vexelLib::TouchUtil::resetForTests();
        director = engine::Director::getInstance();
        director->setOpenGLView(nullptr);
        engine::Director::resetForTests();
        director->setAnimationInterval(FRAME);
        view = new engine::GLView();
        director->setOpenGLView(view);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->runFrame();
        log.clear();
    }

    // A plain node of the given rectangle (anchor at its lower left) on the parent.
    engine::Node* box(engine::Node* parent, float x, float y, float w, float h) {
        engine::Node* node = engine::Node::create();
        node->setContentSize({w, h});
        node->setPosition(x, y);
        parent->addChild(node);
        return node;
    }

    void frames(int count) { director->runFrames(static_cast<unsigned int>(count)); }
    // Runs the frames that make up the given time.
    void seconds(double s) { frames(static_cast<int>(std::lround(s / FRAME))); }

    // Injects and delivers at once, as a frame's first step would.
    void began(int id, float x, float y) {
        view->touchBegan(id, x, y);
        view->deliverBufferedTouches();
    }
    void moved(int id, float x, float y) {
        view->touchMoved(id, x, y);
        view->deliverBufferedTouches();
    }
    void ended(int id, float x, float y) {
        view->touchEnded(id, x, y);
        view->deliverBufferedTouches();
    }
    void cancelled(int id, float x, float y) {
        view->touchCancelled(id, x, y);
        view->deliverBufferedTouches();
    }

    // The log so far, joined by spaces, then cleared.
    std::string take() {
        std::string out;
        for (const std::string& entry : log) out += (out.empty() ? "" : " ") + entry;
        log.clear();
        return out;
    }

    engine::Director* director = nullptr;
    engine::GLView* view = nullptr;
    engine::Scene* scene = nullptr;
    std::vector<std::string> log;
};

// The library's world as the shell sets it up: the demo pack on the search paths with its
// six sheets, the four programs registered, the audio kit started on the pack (for the
// click effect) and the layout band at 960 x 540.
class DemoPackTest : public LibraryTest {
public:
    void SetUp() override {
        LibraryTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({GAME_DATA_DIR});
        for (const char* sheet :
             {"Common", "Top", "MusicSelect", "MusicPlay", "MusicPlayResult", "MusicPlayPause"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(sheet) +
                                                                             "/sprites.plist");
        registerPrograms();
        vexelLib::LayoutUtil::setScreenSize({960, 540});
        engine::AudioKitControl::setAssetResolver({});
        engine::AudioKitControl::setPackageRoot(GAME_DATA_DIR);
        Java_jp_vexel_tessaroll_AppActivity_initCricket(nullptr, nullptr, nullptr);
        engine::AudioKitControl::clearLog();
    }
    void TearDown() override {
        LibraryTest::TearDown();
        vexelLib::AudioManager::purgeForTest();
        CkShutdown();
        engine::AutoreleasePool::getInstance().clear();
        testsupport::dropScreenState();
    }

    // As the shell does at launch: each program from its two texts, by name.
    static void registerPrograms() {
        struct Program {
            const char* name;
            const char* vertex;
            const char* fragment;
        };
        const Program programs[] = {
            {"add_color", vexelLib::SHADER_ADD_COLOR_V, vexelLib::SHADER_ADD_COLOR_F},
            {"hsv_shader", vexelLib::SHADER_HSV_V, vexelLib::SHADER_HSV_F},
            {"uv_shader", vexelLib::SHADER_UV_V, vexelLib::SHADER_UV_F},
            {"custom_label", vexelLib::SHADER_CUSTOM_LABEL_V, vexelLib::SHADER_CUSTOM_LABEL_F},
        };
        for (const Program& p : programs) {
            engine::GLProgram* program = engine::GLProgram::createWithSources(p.vertex, p.fragment);
            ASSERT_NE(program, nullptr) << p.name;
            engine::GLProgramCache::getInstance()->addGLProgram(program, p.name);
        }
    }

    // Click effects played since the last call.
    static int clicks() {
        int n = 0;
        for (const engine::AudioLogEntry& e : engine::AudioKitControl::log())
            if (e.event == engine::AudioLogEntry::Event::Play && e.name == "click") ++n;
        engine::AudioKitControl::clearLog();
        return n;
    }
};

}  // namespace libtest
