/*
 * Runs whole host sessions and checks that the game sees the phone the options describe: its
 * language, clock, random numbers, version, touches, renderer and keyboard. The fixture's run()
 * starts a host, calls a test's callback between slots so it can act as the game would, shuts down
 * and returns the log. PhoneApp copies what it sees at launch into a static, because the host
 * destroys the application before the checks are made. Slots are 1/60 s apart, so the callback's
 * slot numbers and the times in the touch scripts and lifecycle entries belong to one timeline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/base/Application.h"
#include "platform/engine/base/ApplicationStartup.h"
#include "platform/engine/base/Device.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/base/SystemLog.h"
#include "platform/engine/controls/EditBox.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListenerTouchAllAtOnce.h"
#include "platform/engine/events/GLView.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/nodes/Scale9Sprite.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/rendering/GLProgram.h"
#include "platform/engine/rendering/GLProgramCache.h"
#include "platform/host/DesktopHost.h"
#include "platform/jni/HostActivity.h"
#include "tests/platform/HostTestUtil.h"
#include "tests/platform/JniTestUtil.h"

using engine::Director;
using engine::HostOptions;

namespace {

// What the game's launch saw of the phone.
struct Seen {
    std::string language;
    long long now = 0;
    float random = 0.0f;
    int versionCode = 0;
    std::string versionName;
    // Starts as true, the opposite of what the test sets, so a false here must have come from the
    // launch.
    bool xInstalled = true;
};

// Launches as the game does: names its view, writes the system log, runs a scene.
class PhoneApp : public engine::Application {
public:
    static inline Seen seen;
    bool applicationDidFinishLaunching() override {
        seen.language = engine::Device::getLanguageCode();
        seen.now = engine::Device::getCurrentTimeSeconds();
        // Must be the first number drawn after the host seeds the generator, since the test
        // repeats the seed and compares with its own first draw.
        seen.random = engine::Random::real(0.0f, 100.0f);
        // The last arguments of these three calls (0, "" and true) all differ from what the test
        // configures (45, "1.2.3" and false), so a result that merely echoed them would fail.
        seen.versionCode = jnitest::callInt(engine::SYSTEM_UTILITY_CLASS_PATH, "getVersionCode", 0);
        seen.versionName =
            jnitest::callString(engine::SYSTEM_UTILITY_CLASS_PATH, "getVersionName", "");
        seen.xInstalled =
            jnitest::callBool(engine::HOST_ACTIVITY_CLASS_PATH, "isInstalledTwitter", true);
        engine::SystemLog::write(engine::SystemLog::PRIORITY_DEBUG, "main", "launch");
        // The title given here is the one the log must show as the view's name.
        Director::getInstance()->setOpenGLView(new engine::GLView("Tessaroll"));
        Director::getInstance()->runWithScene(engine::Scene::create());
        return true;
    }
    // Empty on purpose for these tests: unlike an application that stops the animation, this one
    // lets frames go on.
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class HostPhoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::resetForTests();
        engine::FileUtils::getInstance()->resetForTest();
        engine::SystemLog::clear();
        // The static outlives each test, so it is reset to keep one launch's values out of the
        // next test.
        PhoneApp::seen = {};
        options.writablePath = dir / "player";
        options.resourcePaths = {dir.path().string()};
        options.logPath = dir / "run.log";
        options.length = HostOptions::Length::FRAMES;
        options.frames = 60;
    }
    void TearDown() override {
        // Language, clock and seed are process-wide and the host sets them from the options, so
        // they go back to their defaults here. Otherwise a later test in the same process would
        // start on this test's phone.
        engine::Device::setLanguageCode("en");
        engine::Device::setStartTime(engine::Device::DEFAULT_START_TIME);
        engine::Random::seed(engine::Random::DEFAULT_SEED);
        // The cache also outlives the host, which lets a test look at its programs after the run;
        // it is dropped only here.
        engine::GLProgramCache::destroyInstance();
        Director::resetForTests();
    }
    static engine::HostHooks appHooks() {
        engine::HostHooks hooks;
        hooks.startup = [](JNIEnv*) { engine::keepApplication(new PhoneApp()); };
        return hooks;
    }
    // Runs the whole run; between slots `between` may change the scene.
    std::string run(engine::HostHooks hooks, const std::function<void(int slot)>& between = {}) {
        engine::DesktopHost host(options, std::move(hooks));
        std::string error;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns
        // a string.
        EXPECT_TRUE(host.start(error)) << error;
        int slot = 0;
        // The callback runs before each slot, so between(n) sees the state after n slots:
        // between(0) comes before the first one, and with frames = 70 the last call is
        // between(70). An empty callback is skipped.
        do {
            if (between) between(slot);
            ++slot;
        } while (host.runSlot());
        // The log is read only after shutdown, once the host has finished with it.
        host.shutdown();
        return hosttest::readFile(dir / "run.log");
    }
    hosttest::TempDir dir;
    HostOptions options;
};

TEST_F(HostPhoneTest, TheOptionsAreThePhoneTheGameStartsOn) {
    options.language = "ja";
    options.startTime = 1800000000;
    options.randomSeed = 9;
    options.versionCode = 45;
    options.versionName = "1.2.3";
    options.xInstalled = false;
    options.frames = 70;
    long long later = 0;
    const std::string log = run(appHooks(), [&](int slot) {
        // After 70 slots the clock has moved by 70 / 60 = 1.17 s, which shows as one whole second.
        if (slot == 70) later = engine::Device::getCurrentTimeSeconds();
    });

    // Same seed and same range give the same first draw, so comparing the floats for exact
    // equality is sound. This happens after the run, so it cannot disturb the game's own sequence.
    engine::Random::seed(9);
    const float expected = engine::Random::real(0.0f, 100.0f);
    EXPECT_EQ(PhoneApp::seen.language, "ja");
    EXPECT_EQ(PhoneApp::seen.now, 1800000000);
    EXPECT_EQ(PhoneApp::seen.random, expected);
    EXPECT_EQ(PhoneApp::seen.versionCode, 45);
    EXPECT_EQ(PhoneApp::seen.versionName, "1.2.3");
    EXPECT_FALSE(PhoneApp::seen.xInstalled);
    // 70 frames later the phone's clock has moved with them.
    EXPECT_EQ(later, 1800000001);

    for (const char* line :
         {"0.000 host phone: language ja, version 1.2.3 (45), start time 1800000000, random "
          "seed 9, X not installed, ad loads, sign-in ok, upload ok, download ok\n",
          "0.000 syslog D/main: launch\n", "0.000 host view \"Tessaroll\"\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\nin:\n" << log;
    }
}

TEST_F(HostPhoneTest, WithoutAViewOfTheGameTheHostMakesAnUntitledOne) {
    options.frames = 1;
    // Hooks without a startup function leave no application and so no view, which the host must
    // then supply.
    const std::string log = run(engine::HostHooks{});
    EXPECT_NE(log.find("host no view from the game: the host made an untitled one\n"),
              std::string::npos)
        << log;
}

TEST_F(HostPhoneTest, TheMultiTouchSwitchReachesTheView) {
    // Two pairs of touches, at 0.10 s (slot 6) and 0.50 s (slot 30), with slot 20 (0.33 s) between
    // them, where the callback turns multi-touch off. Each pair is lifted before the next begins,
    // so no finger is left down when the switch changes.
    hosttest::writeFile(dir / "touches.txt",
                        "0.10 began 1 100 100\n0.10 began 2 200 200\n0.15 ended 1 100 100\n"
                        "0.15 ended 2 200 200\n"
                        "0.50 began 3 100 100\n0.50 began 4 200 200\n0.55 ended 3 100 100\n"
                        "0.55 ended 4 200 200\n");
    options.touchScriptPath = dir / "touches.txt";
    std::vector<int> began;
    run(appHooks(), [&](int slot) {
        if (slot == 1) {
            auto* listener = engine::EventListenerTouchAllAtOnce::create();
            listener->onTouchesBegan = [&](const std::vector<engine::Touch*>& touches,
                                           engine::Event*) {
                for (engine::Touch* t : touches) began.push_back(t->getId());
            };
            Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
                listener, 1);
        }
        // The game switches it off as a screen opens, through the host activity.
        if (slot == 20) {
            jnitest::callVoidFlag(engine::HOST_ACTIVITY_CLASS_PATH, "setMultiTouchEnable", false);
            // The view's flag has changed as soon as the call returns, with no slot in between.
            EXPECT_FALSE(Director::getInstance()->getOpenGLView()->isMultipleTouchEnabled());
        }
    });
    // Touch 4 is missing because touch 3 was still down when it began; the first pair came before
    // the switch and both were reported.
    EXPECT_EQ(began, (std::vector<int>{1, 2, 3}));
}

TEST_F(HostPhoneTest, ARecreatedRendererLosesTheProgramsUntilTheGameRelinksThem) {
    // At 0.5 s 29 frames have run, which is why the log line below is stamped 29 / 60 = 0.483.
    options.lifecycle = {{0.5, HostOptions::Lifecycle::RENDERER_RECREATED}};
    std::vector<bool> linkedInListener;
    run(appHooks(), [&](int slot) {
        // The program and the listener are set up once, after the first slot and well before the
        // renderer is recreated.
        if (slot != 1) return;
        engine::GLProgram* program = engine::GLProgram::createWithSources(
            "void main() {}", "uniform vec3 u_color;\nvoid main() {}");
        engine::GLProgramCache::getInstance()->addGLProgram(program, "add_color");
        Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            engine::EVENT_RENDERER_RECREATED, [&](engine::EventCustom*) {
                engine::GLProgram* p =
                    engine::GLProgramCache::getInstance()->getGLProgram("add_color");
                // Recorded before the relink, to prove that the program had already lost its link
                // when the event arrived.
                linkedInListener.push_back(p->isLinked());
                // Both sources are copied out before reset(), so the rebuild does not depend on
                // what reset() leaves in the program. The steps then follow in order: sources,
                // link, and uniforms last, because they are looked up in the linked program.
                const std::string vertex = p->getVertexSource();
                const std::string fragment = p->getFragmentSource();
                p->reset();
                p->initWithSources(vertex, fragment);
                p->link();
                p->updateUniforms();
            });
    });
    EXPECT_EQ(linkedInListener, (std::vector<bool>{false}));
    engine::GLProgram* program = engine::GLProgramCache::getInstance()->getGLProgram("add_color");
    EXPECT_TRUE(program->isLinked());
    // One link from createWithSources and one from the listener; a higher count would mean the
    // event was handled more than once.
    EXPECT_EQ(program->getLinkCount(), 2u);
    EXPECT_NE(hosttest::readFile(dir / "run.log")
                  .find("0.483 host renderer recreated; cached programs lost: 1\n"),
              std::string::npos);
}

// Records what the keyboard did to a box.
struct KeyboardLog : engine::EditBoxDelegate {
    std::vector<std::string> lines;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override {
        // The box's name goes into each entry, so one delegate can serve both boxes and the list
        // still shows which of them got the text.
        lines.push_back(box->getName() + " typed " + text);
    }
    void editBoxReturn(engine::EditBox* box) override {
        lines.push_back(box->getName() + " return");
    }
};

TEST_F(HostPhoneTest, TypedTextGoesToTheOpenTextBoxElseTheFrontmostOne) {
    // Box "keyword" covers (100..400, 100..160); "other" is added later, so it is in front.
    hosttest::writeFile(dir / "touches.txt",
                        "0.20 text \"first\"\n"
                        "0.50 began 1 150 130\n0.50 ended 1 150 130\n0.50 text \"ロック #1\"\n"
                        "0.80 text \"lost\"\n");
    options.touchScriptPath = dir / "touches.txt";
    KeyboardLog keyboard;
    // Declared outside the callback because slot 1 sets them and slot 40 uses them again. The
    // scene holds the boxes in between, and the pointers are not used after the removal.
    engine::EditBox* keyword = nullptr;
    engine::EditBox* other = nullptr;
    const std::string log = run(appHooks(), [&](int slot) {
        engine::Scene* scene = Director::getInstance()->getRunningScene();
        if (slot == 1) {
            keyword =
                engine::EditBox::create(engine::Size(300, 60), engine::Scale9Sprite::create());
            keyword->setName("keyword");
            keyword->setPosition(250, 130);
            keyword->setDelegate(&keyboard);
            scene->addChild(keyword);
            other = engine::EditBox::create(engine::Size(300, 60), engine::Scale9Sprite::create());
            other->setName("other");
            // Spans 550 to 850 across, well away from the tap at x = 150, so that tap can only
            // open "keyword".
            other->setPosition(700, 400);
            other->setDelegate(&keyboard);
            scene->addChild(other);
        }
        // Slot 40 is 0.67 s, after the second text and before the third at 0.80 s, which then
        // finds no box.
        if (slot == 40) {
            keyword->removeFromParent();
            other->removeFromParent();
        }
    });
    // Each delivered text gives one change and then one return, and "lost" reaches neither box.
    EXPECT_EQ(keyboard.lines,
              (std::vector<std::string>{"other typed first", "other return",
                                        "keyword typed ロック #1", "keyword return"}));
    for (const char* line : {"host text \"first\"\n", "host text \"ロック #1\"\n",
                             "host text \"lost\" dropped: no text box\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\nin:\n" << log;
}

}  // namespace
