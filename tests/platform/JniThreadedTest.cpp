/*
 * Calls the default Java side from the test thread and checks that its answers, made on a separate
 * Java thread, come back through MainThreadQueue. A helper such as callVoid starts the work, the
 * Java thread runs a native from Game, the native posts a task, and drain() on the test thread
 * runs that task, which appends to Game::delivered. Tests change settings before start() and wait
 * for the Java thread before they look at results. Transfers copy real files between a writable
 * and a cloud folder under a temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/engine/base/MainThreadQueue.h"
#include "platform/jni/DefaultJavaSide.h"
#include "platform/jni/JavaSide.h"
#include "tests/platform/JniTestUtil.h"

namespace fs = std::filesystem;
using engine::DefaultJavaSide;
using engine::HOST_ACTIVITY_CLASS_PATH;
using engine::JavaSide;
using engine::MainThreadQueue;

namespace {

// Stands in for the game's natives: copy what came, hand it to the main thread,
// release the characters. Nothing here is locked: `delivered` is touched only by
// tasks the main thread drains, which is what the sanitizer checks.
struct Game {
    // ranOn is the thread that drained the task, while nativeThread below is the one the native
    // ran on; the first should be the main thread, the second the Java thread.
    struct Answer {
        std::string kind;
        int code;
        std::string message;
        std::thread::id ranOn;
    };
    static inline std::vector<Answer> delivered;
    // Written without a lock on the Java thread, so it may be read only after waitUntilIdle().
    static inline std::thread::id nativeThread;

    static void handOver(std::string kind, int code, std::string message) {
        nativeThread = std::this_thread::get_id();
        // Captured by value, because the task runs after the native has returned and its strings
        // are gone.
        MainThreadQueue::getInstance().post([kind, code, message] {
            delivered.push_back({kind, code, message, std::this_thread::get_id()});
        });
    }
    static void JNICALL twitterPostCallback(JNIEnv*, jclass, jboolean result) {
        handOver("post", result != JNI_FALSE, "");
    }
    static void JNICALL onFirebaseAuthComplete(JNIEnv*, jclass, jboolean signedIn) {
        handOver("auth", signedIn != JNI_FALSE, "");
    }
    // A jstring passed to a native is valid only until the native returns, so the text is copied
    // before anything is posted. Null and empty both come out as an empty string.
    static std::string copy(JNIEnv* env, jstring message) {
        const char* chars = message ? env->GetStringUTFChars(message, nullptr) : nullptr;
        std::string text = chars ? chars : "";
        if (chars) env->ReleaseStringUTFChars(message, chars);
        return text;
    }
    static void JNICALL onUploadFileComplete(JNIEnv* env, jclass, jint code, jstring message) {
        handOver("upload", code, copy(env, message));
    }
    static void JNICALL onDownloadFileComplete(JNIEnv* env, jclass, jint code, jstring message) {
        handOver("download", code, copy(env, message));
    }
};

class JniThreadedTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaSide::getInstance().reset();
        MainThreadQueue::getInstance().clear();
        Game::delivered.clear();
        writable = temp.path() / "writable";
        cloud = temp.path() / "cloud";
        fs::create_directories(writable);
        settings.writablePath = writable.string() + "/";
        settings.cloudPath = cloud.string();
        settings.accountId = "player-7";
        settings.natives.twitterPostCallback = &Game::twitterPostCallback;
        settings.natives.onFirebaseAuthComplete = &Game::onFirebaseAuthComplete;
        settings.natives.onUploadFileComplete = &Game::onUploadFileComplete;
        settings.natives.onDownloadFileComplete = &Game::onDownloadFileComplete;
    }
    void TearDown() override {
        // java goes first: its thread must have ended before the queue is cleared, or a late
        // answer could still be posted. Tasks left in the queue would run in the next test's
        // drain.
        java.reset();
        MainThreadQueue::getInstance().clear();
        EXPECT_EQ(JavaSide::getInstance().liveLocalRefs(), 0);
        EXPECT_EQ(JavaSide::getInstance().outstandingStringChars(), 0);
        EXPECT_TRUE(JavaSide::getInstance().faults().empty());
        JavaSide::getInstance().reset();
    }
    // Kept out of SetUp so that a test can change settings first.
    void start() { java = engine::registerDefaultJavaSide(settings); }

    // One frame's worth: let the Java thread answer, then drain as the director does.
    std::vector<Game::Answer> answersAfterDrain() {
        // Order matters. Once the Java thread is idle its answers sit in the queue, so delivered
        // must still be empty. The list is cleared after the copy, so the next call returns just
        // the new answers.
        java->waitUntilIdle();
        EXPECT_TRUE(Game::delivered.empty()) << "an answer reached the game outside the queue";
        MainThreadQueue::getInstance().drain();
        auto out = Game::delivered;
        Game::delivered.clear();
        return out;
    }

    jnitest::TempDir temp;
    fs::path writable;
    fs::path cloud;
    engine::HostSettings settings;
    std::unique_ptr<DefaultJavaSide> java;
};

TEST_F(JniThreadedTest, PostCompletionReachesTheMainThreadOnlyThroughTheQueue) {
    start();
    jnitest::writeFile(writable / "tessaroll_screenshot_1.png", "png");
    jnitest::callVoid(HOST_ACTIVITY_CLASS_PATH, "postToTwitter", "I played!",
                      (writable / "tessaroll_screenshot_1.png").string());
    jnitest::callVoid(HOST_ACTIVITY_CLASS_PATH, "postToTwitter", "no image",
                      (writable / "missing.png").string());
    EXPECT_EQ(JavaSide::getInstance().liveLocalRefs(), 0);

    // Both natives have run by now but their tasks haven't, hence two pending. The wait also makes
    // nativeThread readable.
    java->waitUntilIdle();
    EXPECT_EQ(MainThreadQueue::getInstance().pendingCount(), 2u);
    EXPECT_EQ(Game::nativeThread, java->javaThreadId());
    EXPECT_NE(Game::nativeThread, std::this_thread::get_id());

    const auto answers = answersAfterDrain();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].code, 1);  // the post with its image went out
    EXPECT_EQ(answers[1].code, 0);  // the image was missing
    EXPECT_EQ(answers[0].ranOn, std::this_thread::get_id());

    // Without the flag the loop would pass on a log that holds no native call.
    bool sawNative = false;
    for (const auto& call : JavaSide::getInstance().callLog())
        if (call.kind == engine::JniCall::Kind::Native) {
            sawNative = true;
            EXPECT_EQ(call.thread, java->javaThreadId());
        }
    EXPECT_TRUE(sawNative);
}

TEST_F(JniThreadedTest, SignInThenUploadAndDownloadCopyThroughTheCloudFolder) {
    start();
    const char* A = HOST_ACTIVITY_CLASS_PATH;
    const std::string db = (writable / "data.db").string();
    jnitest::writeFile(db, "player data v1");

    // Before sign-in a transfer is still answered, with a code of its own, so the game isn't left
    // waiting.
    jnitest::callVoid(A, "uploadFile", db, "data.db");
    auto answers = answersAfterDrain();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].code, DefaultJavaSide::TRANSFER_NOT_SIGNED_IN);
    // The fallback is the opposite of what is expected, here and after the sign-in, so a failed
    // look-up can't pass for an answer.
    EXPECT_FALSE(jnitest::callBool(A, "isAuthorized", true));

    jnitest::callVoid(A, "showAuthUI");
    answers = answersAfterDrain();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].kind, "auth");
    EXPECT_EQ(answers[0].code, 1);
    EXPECT_TRUE(jnitest::callBool(A, "isAuthorized", false));

    jnitest::callVoid(A, "uploadFile", db, "data.db");
    answers = answersAfterDrain();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].code, DefaultJavaSide::TRANSFER_OK);
    EXPECT_EQ(answers[0].message, "player-7");
    EXPECT_EQ(jnitest::readFile(cloud / "data.db"), "player data v1");

    // New cloud content shows that the download reads the cloud and writes the .tmp file, while
    // data.db keeps v1.
    jnitest::writeFile(cloud / "data.db", "player data from another phone");
    jnitest::callVoid(A, "downloadFile", db + ".tmp", "data.db");
    answers = answersAfterDrain();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].kind, "download");
    EXPECT_EQ(answers[0].code, DefaultJavaSide::TRANSFER_OK);
    EXPECT_EQ(jnitest::readFile(db + ".tmp"), "player data from another phone");
    EXPECT_EQ(jnitest::readFile(db), "player data v1");

    // Failures answer with their code and leave the files alone.
    jnitest::callVoid(A, "downloadFile", db + ".tmp", "other.db");
    jnitest::callVoid(A, "downloadFile", (temp.path() / "elsewhere.db").string(), "data.db");
    jnitest::callVoid(A, "uploadFile", db, "../escape.db");
    jnitest::callVoid(A, "uploadFile", (writable / "missing.db").string(), "data.db");
    jnitest::writeFile(temp.path() / "secret.txt", "not the player's");
    // The link's own path is inside writable but its target isn't, so judging by the path text
    // alone would let the upload through.
    fs::create_symlink(temp.path() / "secret.txt", writable / "link.db");
    jnitest::callVoid(A, "uploadFile", (writable / "link.db").string(), "data.db");
    answers = answersAfterDrain();
    // One answer per call, in call order: [0] is the name missing from the cloud, [1] the target
    // outside writable, [2] the ../ name, which would have landed beside the cloud folder, [3] the
    // missing local file and [4] the link.
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[4].code, DefaultJavaSide::TRANSFER_REFUSED);
    EXPECT_EQ(answers[0].code, DefaultJavaSide::TRANSFER_NO_SUCH_FILE);
    EXPECT_EQ(answers[1].code, DefaultJavaSide::TRANSFER_REFUSED);
    EXPECT_EQ(answers[2].code, DefaultJavaSide::TRANSFER_REFUSED);
    EXPECT_EQ(answers[3].code, DefaultJavaSide::TRANSFER_NO_SUCH_FILE);
    EXPECT_FALSE(fs::exists(temp.path() / "elsewhere.db"));
    EXPECT_FALSE(fs::exists(temp.path() / "escape.db"));
    EXPECT_EQ(jnitest::readFile(cloud / "data.db"), "player data from another phone");
}

TEST_F(JniThreadedTest, AScriptedAnswerFromTheJavaThreadTakesTheSamePath) {
    // With the functions cleared the Java side has no native to call, so the one answer that
    // arrives is the scripted one below.
    settings.natives = {};
    start();
    // A test host answering on its own terms: not signed in, from the Java thread.
    java->runOnJavaThread(
        [] { Game::onFirebaseAuthComplete(engine::JniHelper::getEnv(), nullptr, JNI_FALSE); });
    const auto answers = answersAfterDrain();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].code, 0);

    // With no native registered the Java side drops its answer and says so.
    jnitest::callVoid(HOST_ACTIVITY_CLASS_PATH, "showAuthUI");
    java->waitUntilIdle();
    // The sign-in itself succeeded, as the (true) shows; its answer was dropped. That is noted as
    // an event and not as a fault, which TearDown would reject.
    EXPECT_EQ(MainThreadQueue::getInstance().pendingCount(), 0u);
    EXPECT_EQ(java->events().back(), "no native onFirebaseAuthComplete(Z)V for the answer (true)");
}

TEST_F(JniThreadedTest, ScriptedAnswersFailWithTheirCodeOrNeverCome) {
    using Mode = engine::HostAnswer::Mode;
    const char* A = HOST_ACTIVITY_CLASS_PATH;
    const std::string db = (writable / "data.db").string();
    jnitest::writeFile(db, "mine");
    jnitest::writeFile(cloud / "data.db", "theirs");
    // A row scripts the three answers and lists what must follow. An empty {} means NORMAL. FAIL
    // hands its code to the native, so an upload with {FAIL, -13010} is expected as
    // upload:-13010:player-7, while NEVER yields no entry.
    struct Case {
        const char* name;
        engine::HostAnswer signIn, upload, download;
        bool signedInBefore;
        std::vector<std::string> answers;  // kind:code:message, in order
        bool uploaded;                     // the cloud copy became "mine"
        bool downloaded;                   // data.db.tmp was written
    };
    const Case cases[] = {
        {"a refused sign-in", {Mode::FAIL, 0}, {}, {}, false, {"auth:0:"}, false, false},
        {"a sign-in that never answers", {Mode::NEVER, 0}, {}, {}, false, {}, false, false},
        {"transfers failing with their codes",
         {},
         {Mode::FAIL, -13010},
         {Mode::FAIL, 7},
         true,
         {"auth:1:", "upload:-13010:player-7", "download:7:player-7"},
         false,
         false},
        {"transfers that never answer",
         {},
         {Mode::NEVER, 0},
         {Mode::NEVER, 0},
         true,
         {"auth:1:"},
         false,
         false},
        {"the real thing",
         {},
         {},
         {},
         false,
         {"auth:1:", "upload:0:player-7", "download:0:player-7"},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.signIn = c.signIn;
        settings.upload = c.upload;
        settings.download = c.download;
        settings.signedIn = c.signedInBefore;
        // An earlier row may have replaced the cloud copy or written the .tmp file; both are put
        // back before the new Java side starts.
        jnitest::writeFile(cloud / "data.db", "theirs");
        fs::remove(db + ".tmp");
        start();
        jnitest::callVoid(A, "showAuthUI");
        // Without a sign-in the transfers only answer "not signed in" (tested above).
        if (c.signIn.mode == Mode::NORMAL) {
            jnitest::callVoid(A, "uploadFile", db, "data.db");
            jnitest::callVoid(A, "downloadFile", db + ".tmp", "data.db");
        }
        std::vector<std::string> got;
        for (const auto& a : answersAfterDrain())
            got.push_back(a.kind + ":" + std::to_string(a.code) + ":" + a.message);
        EXPECT_EQ(got, c.answers);
        // A refused or silent sign-in leaves the state the row began with, which is false in the
        // first two rows.
        EXPECT_EQ(jnitest::callBool(A, "isAuthorized", true),
                  c.signIn.mode == Mode::NORMAL || c.signedInBefore);
        // In the last row the upload puts "mine" into the cloud before the download runs; in the
        // others "theirs" must survive.
        EXPECT_EQ(jnitest::readFile(cloud / "data.db"), c.uploaded ? "mine" : "theirs");
        EXPECT_EQ(fs::exists(db + ".tmp"), c.downloaded);
        // start() builds the new side before its assignment destroys the old one, so the old one
        // is dropped here first and the two never overlap.
        java.reset();
    }
}

TEST_F(JniThreadedTest, ScriptedSilenceIsRecorded) {
    settings.signIn = {engine::HostAnswer::Mode::NEVER, 0};
    settings.upload = {engine::HostAnswer::Mode::NEVER, 0};
    start();
    jnitest::callVoid(HOST_ACTIVITY_CLASS_PATH, "showAuthUI");
    // Nobody is signed in, yet no such code comes back: NEVER takes precedence over the
    // not-signed-in answer.
    jnitest::callVoid(HOST_ACTIVITY_CLASS_PATH, "uploadFile", "/w/data.db", "data.db");
    EXPECT_TRUE(answersAfterDrain().empty());
    // Silence leaves nothing in the queue, so the events are where the requests can be seen. The
    // sign-in gives two entries, the upload one.
    EXPECT_EQ(java->events(),
              (std::vector<std::string>{"sign-in screen", "sign-in: no answer",
                                        "upload (\"/w/data.db\", \"data.db\") -> no answer"}));
}

TEST_F(JniThreadedTest, DestructionWithAnswersOutstandingJoinsCleanly) {
    settings.signedIn = true;
    start();
    const std::string db = (writable / "data.db").string();
    jnitest::writeFile(db, "x");
    for (int i = 0; i < 20; ++i) {
        jnitest::callVoid(HOST_ACTIVITY_CLASS_PATH, "uploadFile", db, "data.db");
        jnitest::callVoid(HOST_ACTIVITY_CLASS_PATH, "postToTwitter", "t", "");
    }
    // Destroyed without waiting. How many of the 40 answers got out depends on timing, so there is
    // just an upper limit, and the loop below checks those that arrived.
    java.reset();
    EXPECT_LE(MainThreadQueue::getInstance().pendingCount(), 40u);
    MainThreadQueue::getInstance().drain();
    // An upload reports success as 0, a post as 1; a post with an empty image path counts as sent.
    for (const auto& a : Game::delivered) EXPECT_EQ(a.code, a.kind == "upload" ? 0 : 1);
}

}  // namespace
