/*
 * Launches the game through its linked start-up hook in a desktop host inside the test process,
 * then checks the state of the engine singletons. SetUp only prepares options and hooks. start()
 * builds the host from them, and time then advances only as a test runs slots, so files the launch
 * should find must be written before start(). The second fixture builds on the first and plays a
 * timed series of touches up to a pending upload, which a test then answers late, oddly or not at
 * all. The singletons outlive a single test, so they are reset around each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/MasterText.h"
#include "library/HostNatives.h"
#include "library/LayoutUtil.h"
#include "library/TouchUtil.h"
#include "platform/audio/AudioKit.h"
#include "platform/engine/base/Application.h"
#include "platform/engine/base/ApplicationStartup.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/GLView.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/nodes/SpriteFrameCache.h"
#include "platform/engine/rendering/GLProgram.h"
#include "platform/engine/rendering/GLProgramCache.h"
#include "platform/engine/rendering/TextureCache.h"
#include "platform/engine/text/BMFontConfiguration.h"
#include "platform/engine/text/Label.h"
#include "platform/host/DesktopHost.h"
#include "platform/jni/JavaSide.h"
#include "shell/AppDelegate.h"
#include "shell/DataTakeOverPopup.h"
#include "tests/platform/TempDir.h"
#include "tests/support/ScreenStateReset.h"

namespace {

using engine::Director;

// The game started by its own start-up hook in the desktop host, in this process.
class AppDelegateTest : public ::testing::Test {
protected:
    // Clears what an earlier test left in the engine's singletons and fills in the options. The
    // host is not built here, so a test or a derived fixture can still change the options or the
    // writable folder.
    void SetUp() override {
        Director::resetForTests();
        engine::FileUtils::getInstance()->resetForTest();
        options.writablePath = dir / "w";
        options.resourcePaths = {GAME_DATA_DIR};
        options.length = engine::HostOptions::Length::UNTIL_QUIT;
        options.language = "ja";
        hooks = engine::HostHooks::linked();
        ASSERT_TRUE(hooks.startup) << "the shell defines the start-up hook";
    }
    // The host is destroyed before the shared state that its game uses is reset. Resetting the
    // pointer is harmless when a test never called start().
    void TearDown() override {
        host.reset();
        vexelLib::TouchUtil::resetForTests();
        testsupport::dropScreenState();
        Director::resetForTests();
    }
    void start() {
        host = std::make_unique<engine::DesktopHost>(options, hooks);
        std::string error;
        ASSERT_TRUE(host->start(error)) << error;
    }
    // gtest's ASSERT macros return from the function they stand in, so helpers that use them must
    // return void, and a failure ends the helper but not the calling test.
    void slots(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(host->runSlot());
    }

    // Members are destroyed in reverse order, so the temporary folder, declared first, outlives
    // the host that works in it.
    platformtest::TempDir dir{"app"};
    engine::HostOptions options;
    engine::HostHooks hooks;
    std::unique_ptr<engine::DesktopHost> host;
};

TEST_F(AppDelegateTest, TheLaunchSetsUpTheEngineAndRunsTheSplashScreen) {
    start();
    // The cast succeeds only if the start-up hook has installed the game's own application object.
    auto* app = dynamic_cast<murex::AppDelegate*>(engine::Application::getInstance());
    ASSERT_NE(app, nullptr);
    Director* director = Director::getInstance();

    const engine::GLContextAttrs attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);
    EXPECT_EQ(director->getOpenGLView()->getViewName(), "Tessaroll");
    // The comparison allows just a few units in the last place of a double, so an exact 1.0 / 60,
    // which is 0.0166666666..., would fail. The interval has to be this very literal.
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 0.016666668);
    EXPECT_EQ(director->getResolutionPolicy(), engine::ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(vexelLib::LayoutUtil::getScreenSize().width, 960);
    // A frame of each of the six sheets.
    for (const char* frame :
         {"common_button_2.png", "top_back.png", "music_select_timing_close.png",
          "music_play_white.png", "music_play_result_background.png", "music_play_pause_frame.png"})
        EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame), nullptr)
            << frame;
    for (const char* name : murex::AppDelegate::PROGRAM_NAMES) {
        engine::GLProgram* program = engine::GLProgramCache::getInstance()->getGLProgram(name);
        ASSERT_NE(program, nullptr) << name;
        EXPECT_TRUE(program->isLinked()) << name;
    }
    EXPECT_TRUE(director->getScheduler()->isUpdateScheduled(app));
    // The download folder is searched last.
    const std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    ASSERT_FALSE(paths.empty());
    // The writable path already ends with a separator, which is why the folder name is appended
    // without one.
    EXPECT_EQ(paths.back(), host->writablePath() + "Downloads/");

    // The running scene is looked up after one slot, since the launch alone has not yet run a
    // frame.
    slots(1);
    EXPECT_EQ(director->getRunningScene()->getName(), "SplashScene");
}

TEST_F(AppDelegateTest, APackagedFileWinsOverADownloadedOneOfTheSameName) {
    // The files are laid out before start(), so they are already there when the launch sets the
    // search paths.
    std::filesystem::create_directories(dir / "w/Downloads/Splash");
    platformtest::writeFile(dir / "w/Downloads/Splash/splash.png", "not the packaged one");
    platformtest::writeFile(dir / "w/Downloads/only_downloaded.ogg", "audio");
    start();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    EXPECT_EQ(files->fullPathForFilename("Splash/splash.png"),
              std::string(GAME_DATA_DIR) + "/Splash/splash.png");
    // This second lookup shows that the download folder really is searched. Without it, the first
    // result could also come from a folder that is ignored.
    EXPECT_EQ(files->fullPathForFilename("only_downloaded.ogg"),
              host->writablePath() + "Downloads/only_downloaded.ogg");
}

TEST_F(AppDelegateTest, ALostContextRelinksTheSameProgramObjects) {
    start();
    slots(2);
    // The pointers are kept for comparison because a node may hold on to its program across a
    // context loss. A replacement object would leave such a node with the old one.
    std::vector<engine::GLProgram*> before;
    for (const char* name : murex::AppDelegate::PROGRAM_NAMES) {
        engine::GLProgram* program = engine::GLProgramCache::getInstance()->getGLProgram(name);
        before.push_back(program);
        // Resetting the programs by hand imitates the lost context. The event below is what must
        // make them usable again.
        program->reset();
        EXPECT_FALSE(program->isLinked());
    }
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        engine::EVENT_RENDERER_RECREATED);
    for (size_t i = 0; i < 4; ++i) {
        engine::GLProgram* program = engine::GLProgramCache::getInstance()->getGLProgram(
            murex::AppDelegate::PROGRAM_NAMES[i]);
        EXPECT_EQ(program, before[i]);
        EXPECT_TRUE(program->isLinked());
        // A location of -1 means that the linked program has no such uniform. Index i selects a
        // name belonging to that program, so the check also notices shaders relinked under the
        // wrong name. The order here must follow PROGRAM_NAMES.
        EXPECT_NE(program->getUniformLocation(i == 0   ? "u_color"
                                              : i == 1 ? "u_hsv"
                                              : i == 2 ? "u_uv"
                                                       : "u_mode"),
                  -1);
    }
}

TEST_F(AppDelegateTest, TheBackgroundStopsTheFramesAndTheAudio) {
    start();
    slots(5);
    engine::Application::getInstance()->didEnterBackground();
    // Frames and audio are stopped and resumed as a pair, so both are checked in each direction.
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(engine::AudioKitControl::isSuspended());
    engine::Application::getInstance()->willEnterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_FALSE(engine::AudioKitControl::isSuspended());
}

TEST_F(AppDelegateTest, TheTeardownRemovesTheListenerAndShutsTheAudioKitDown) {
    start();
    slots(1);
    auto* app = dynamic_cast<murex::AppDelegate*>(engine::Application::getInstance());
    ASSERT_NE(app->getRendererRecreatedListener(), nullptr);
    // The application instance is gone after this call, so the checks below use static functions
    // and no longer touch app.
    host->shutdown();
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    EXPECT_FALSE(engine::AudioKitControl::isInitialised());
}

}  // namespace

// The save-data popups on the running title, driven by touches; the host's late or odd
// answers come through the game's own native entry point, as the phone's would.

namespace {

// Brings the running title to the point where an upload is pending. The tests then supply the
// answer themselves.
class TransferPopupTest : public AppDelegateTest {
protected:
    void SetUp() override {
        // The order matters: the base class sets the writable path, the folder must exist before
        // the database is copied into it, and start() comes last because the host is built from
        // the finished options.
        AppDelegateTest::SetUp();
        std::filesystem::create_directories(dir / "w");
        std::filesystem::copy_file(std::string(GAME_DATA_DIR) + "/data.db", dir / "w/data.db");
        options.upload.mode = engine::HostAnswer::Mode::NEVER;
        start();
    }
    // Runs slots until host time t, with taps at the given times on the way.
    void until(double t) {
        while (host->hostSeconds() + 1e-9 < t) ASSERT_TRUE(host->runSlot());
    }
    // The finger stays down for one slot and a second slot follows the release, so a tap takes two
    // slots. If t has already passed, the tap happens at once.
    void tap(double t, float x, float y) {
        until(t);
        engine::GLView* view = Director::getInstance()->getOpenGLView();
        view->touchBegan(1, x, y);
        ASSERT_TRUE(host->runSlot());
        view->touchEnded(1, x, y);
        ASSERT_TRUE(host->runSlot());
    }
    // Title, data transfer, backup, YES: the upload is asked for and never answered.
    void startBackup() {
        // The second and third taps hit the same point, first the backup button and then YES in
        // the popup that opened over it. The gaps give the popups time to open.
        tap(3.5, 40, 120);
        tap(4.3, 350, 150);
        tap(5.6, 350, 150);
        until(6.0);
        // A held touch guard shows that the game is waiting for the upload. If a tap had missed
        // its button, the test would fail here and not at a later, less telling check.
        ASSERT_GT(vexelLib::TouchUtil::getTouchGuardCount(), 0);
    }
    void answerUpload(int code, const char* message) {
        JNIEnv* env = engine::JavaSide::getInstance().getEnv();
        // As the Java side does, the message's local reference is freed after the call.
        jstring text = env->NewStringUTF(message);
        Java_jp_vexel_tessaroll_AppActivity_onUploadFileComplete(env, nullptr, code, text);
        // The popup's texts are read long after this point, so the game must have taken its own
        // copy of the message during the call.
        env->DeleteLocalRef(text);
    }
    // The texts of the message popup that closes the transfer, if one is open.
    std::vector<std::string> messageTexts() {
        std::vector<std::string> texts;
        engine::Scene* scene = Director::getInstance()->getRunningScene();
        engine::Node* popup =
            scene->getChildByName(murex::DataTakeOverTransferPopup::MESSAGE_POPUP_NAME);
        if (!popup) return texts;
        // Labels are collected in draw order, so the expected lists depend on that order as well
        // as on the texts.
        popup->forEachInDrawOrder([&](engine::Node* node) {
            if (auto* label = dynamic_cast<engine::Label*>(node))
                texts.push_back(label->getString());
        });
        return texts;
    }
    // Counts the popups among the scene's direct children, because messageTexts() reads a single
    // one and would not notice a second.
    int messages() {
        int n = 0;
        for (engine::Node* child : Director::getInstance()->getRunningScene()->getChildren())
            if (child->getName() == murex::DataTakeOverTransferPopup::MESSAGE_POPUP_NAME) ++n;
        return n;
    }
};

TEST_F(TransferPopupTest, TheHostsMessageIsShownAsTheUserIdNeverReadAsAFormat) {
    startBackup();
    // Each of the four conversions would alter the text if it passed through printf-style
    // formatting. Expecting them back unchanged proves that the message is treated as plain data.
    answerUpload(7, "%s%n%x%d");
    until(8.0);
    const std::vector<std::string> texts = messageTexts();
    EXPECT_EQ(texts,
              (std::vector<std::string>{murex::MasterText::getText(murex::TextId::BackupFailed),
                                        "Code:7", "User Id:%s%n%x%d"}));
    // The guard must be released once the message is up, or its button could not be touched.
    EXPECT_EQ(vexelLib::TouchUtil::getTouchGuardCount(), 0);
}

TEST_F(TransferPopupTest, AnUploadThatNeverAnswersEndsAfterAMinuteAndALateAnswerChangesNothing) {
    startBackup();
    // YES was tapped at 5.6 s, so only about 54 s have passed here and the upload is still
    // pending. At 68 s the minute is over.
    until(60.0);
    EXPECT_TRUE(messageTexts().empty());
    EXPECT_GT(vexelLib::TouchUtil::getTouchGuardCount(), 0);
    until(68.0);
    // No answer arrived, so the popup has neither a code nor a user id line.
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{murex::MasterText::getText(murex::TextId::BackupFailed)}));
    EXPECT_EQ(vexelLib::TouchUtil::getTouchGuardCount(), 0);

    answerUpload(0, "desktop-player");
    until(70.0);
    // Exactly one popup means that the late answer neither opened a second nor closed the first.
    // The guard count staying at 0 shows that it was not released twice.
    EXPECT_EQ(messages(), 1);
    EXPECT_EQ(vexelLib::TouchUtil::getTouchGuardCount(), 0);
}

}  // namespace
