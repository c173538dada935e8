#pragma once

// The world of the play's screens (result, pause, tutorial): the demo pack with its sheets,
// fonts and sounds (WidgetTest, which also fails a test that asks for a frame the pack
// lacks), the demo master data and a fresh player database in a temporary writable
// folder, and the desktop host's Java side with a scripted answer to posts on X that comes
// from the Java side's own thread.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "library/HostClasses.h"
#include "library/HostNatives.h"
#include "library/ImageUtility.h"
#include "library/SocialUtility.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/nodes/SpriteFrame.h"
#include "platform/engine/rendering/ScreenCapture.h"
#include "platform/jni/DefaultJavaSide.h"
#include "platform/jni/HostActivity.h"
#include "platform/jni/JavaSide.h"
#include "tests/library/TempDir.h"
#include "tests/library/WidgetFixture.h"
#include "tests/support/DataLayerReset.h"
#include "tests/support/SqliteFiles.h"

namespace screentest {

using testsupport::query;

// The name of the frame a sprite shows ("" for none).
inline std::string frameOf(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (!sprite || !sprite->getSpriteFrame()) return "";
    return sprite->getSpriteFrame()->getName();
}

class ScreenTest : public libtest::WidgetTest {
public:
    void SetUp() override {
        WidgetTest::SetUp();
        testsupport::dropDataLayer();
        writable = temp.str() + "w/";
        std::filesystem::create_directories(writable);
        engine::FileUtils::getInstance()->setWritablePath(writable);
        engine::ScreenCapture::setWritableDirectory(writable);
        engine::UserDefault::getInstance()->reopenForTest();
        vexelLib::SocialUtility::callback = nullptr;
        vexelLib::ImageUtility::count = 0;
        engine::MainThreadQueue::getInstance().clear();

        side().reset();
        settings.writablePath = writable;
        settings.cloudPath = temp.str() + "cloud";
        settings.natives.twitterPostCallback =
            &Java_jp_vexel_tessaroll_AppActivity_twitterPostCallback;
        java = engine::registerDefaultJavaSide(settings);
        // Posts are answered only when a test says so.
        side().registerMethod(
            vexelLib::SOCIAL_SHARE_CLASS_NAME, "postToTwitter",
            "(Ljava/lang/String;Ljava/lang/String;)V", [this](const engine::JavaArgs& args) {
                posts.push_back({engine::javaString(args[0]), engine::javaString(args[1])});
                return engine::JavaValue{};
            });
    }

    void TearDown() override {
        // Whatever the host still sends arrives before the world goes.
        if (java) java->waitUntilIdle();
        frames(1);
        java.reset();
        vexelLib::SocialUtility::callback = nullptr;
        engine::MainThreadQueue::getInstance().clear();
        WidgetTest::TearDown();
        testsupport::dropDataLayer();
        side().reset();
    }

    static engine::JavaSide& side() { return engine::JavaSide::getInstance(); }

    // The host's answer to the open post, from the Java side's thread, then the frame that
    // hands it to the main thread.
    void answerPost(bool success) {
        java->runOnJavaThread([success] {
            side().callNative(vexelLib::SOCIAL_SHARE_CLASS_NAME,
                              engine::NATIVE_TWITTER_POST_CALLBACK.name,
                              engine::NATIVE_TWITTER_POST_CALLBACK.signature, {success});
        });
        java->waitUntilIdle();
        frames(1);
    }

    // The crash-log lines the Java side wrote.
    std::vector<std::string> crashLog() const {
        java->waitUntilIdle();
        std::vector<std::string> lines;
        std::ifstream in(writable + engine::DefaultJavaSide::CRASH_LOG_FILE);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    struct Post {
        std::string text;
        std::string image;
    };

    libtest::TempDir temp;
    std::string writable;
    engine::HostSettings settings;
    std::unique_ptr<engine::DefaultJavaSide> java;
    std::vector<Post> posts;
};

}  // namespace screentest
