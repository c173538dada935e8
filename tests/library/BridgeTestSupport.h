#pragma once

// Shared by the bridge and analytics tests: a temporary folder, and a fixture that starts
// each test with an empty Java side and checks, after it, that every local reference and
// every borrowed string was given back and that JNI was never misused.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "library/ImageUtility.h"
#include "library/SocialUtility.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/files/UrlOpener.h"
#include "platform/jni/DefaultJavaSide.h"
#include "platform/jni/JavaSide.h"
#include "tests/library/TempDir.h"

namespace bridgetest {

using libtest::TempDir;

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline engine::JavaSide& side() { return engine::JavaSide::getInstance(); }

// The call log as text, then emptied.
inline std::vector<std::string> takeCalls() {
    std::vector<std::string> lines;
    for (const engine::JniCall& call : side().takeCallLog()) lines.push_back(call.describe());
    return lines;
}

// The calling thread's own references (each thread has its JNIEnv).
inline void expectBalancedOnThisThread() { EXPECT_EQ(side().liveLocalRefs(), 0); }

class BridgeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        side().reset();
        engine::Director::resetForTests();
        engine::UrlOpener::getInstance()->clear();
        vexelLib::SocialUtility::callback = nullptr;
        vexelLib::ImageUtility::count = 0;
        writable = temp.str() + "w/";
        std::filesystem::create_directories(writable);
        settings.writablePath = writable;
        settings.cloudPath = temp.str() + "cloud";
    }
    void TearDown() override {
        java.reset();
        vexelLib::SocialUtility::callback = nullptr;
        engine::Director::resetForTests();
        expectBalanced();
        const auto faults = side().faults();
        EXPECT_TRUE(faults.empty()) << faults.front();
        side().reset();
    }
    // The desktop host's Java side, with the settings as they are now.
    void startDefaultJavaSide() { java = engine::registerDefaultJavaSide(settings); }

    static void expectBalanced(const std::string& what = "") {
        EXPECT_EQ(side().liveLocalRefs(), 0) << what;
        EXPECT_EQ(side().outstandingStringChars(), 0) << what;
    }

    TempDir temp;
    std::string writable;
    engine::HostSettings settings;
    std::unique_ptr<engine::DefaultJavaSide> java;
};

}  // namespace bridgetest
