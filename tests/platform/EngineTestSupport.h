#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Node.h"
#include "platform/engine/nodes/Scene.h"

namespace engine::testing {

using Log = std::vector<std::string>;

// Every engine test starts and ends on a fresh director.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Director::resetForTests(); }
    void TearDown() override { Director::resetForTests(); }

    static Director* director() { return Director::getInstance(); }

    // Outlives every node of the test (the reset in TearDown still exits them).
    Log log;

    // A scene made running by one frame.
    static Scene* runScene() {
        Scene* scene = Scene::create();
        director()->runWithScene(scene);
        director()->runFrame();
        return scene;
    }
};

// Records the callbacks it receives, as "<name>:<callback>".
class RecordingNode : public Node {
public:
    static RecordingNode* create(const std::string& name, Log* log) {
        auto* node = new RecordingNode();
        node->setName(name);
        node->_log = log;
        node->autorelease();
        return node;
    }

    void onEnter() override {
        record("enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        record("enterDone");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        record("exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        record("exit");
        Node::onExit();
    }
    void cleanup() override {
        record("cleanup");
        Node::cleanup();
    }
    void update(float) override { record("update"); }
    void draw(Renderer*, const AffineTransform&, uint32_t) override {
        if (_logDraws) record("draw");
    }
    void setLogDraws(bool on) { _logDraws = on; }

    void record(const std::string& what) {
        if (_log) _log->push_back(getName() + ":" + what);
    }

private:
    Log* _log = nullptr;
    bool _logDraws = false;
};

}  // namespace engine::testing
