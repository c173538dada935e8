#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "library/TouchUtil.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/VirtualClock.h"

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

}  // namespace libtest
