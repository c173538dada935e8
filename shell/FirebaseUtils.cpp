/*
 * Sends sign-in and file transfer requests to the host activity through JNI and brings its answers
 * back to the main thread. Each request stores its callable in a static slot and then calls the
 * host. The exported natives at the end receive the answers, turn the JNI values into plain C++
 * ones and post a task that calls whatever the slot holds by then.
 */
#include "shell/FirebaseUtils.h"

#include "library/HostClasses.h"
#include "library/HostNatives.h"
#include "library/JniUtility.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/jni/JniHelper.h"

namespace murex {

std::function<void(bool)> FirebaseUtils::onAuthComplete;
std::function<void(int, const std::string&)> FirebaseUtils::onUploadComplete;
std::function<void(int, const std::string&)> FirebaseUtils::onDownloadComplete;

void FirebaseUtils::showAuthUI(std::function<void(bool)> callback) {
    // The slot is filled before the host is called, so even an immediate answer finds the new
    // callable. The two transfer requests keep the same order.
    onAuthComplete = std::move(callback);
    vexelLib::JniUtility::callMethod(vexelLib::SOCIAL_SHARE_CLASS_NAME, "showAuthUI");
}

bool FirebaseUtils::isAuthorized() {
    // The last argument is the fallback result, so a failed call counts as not signed in.
    return vexelLib::JniUtility::callMethodBool(vexelLib::SOCIAL_SHARE_CLASS_NAME, "isAuthorized",
                                                false);
}

void FirebaseUtils::uploadFile(const std::string& localPath, const std::string& remoteName,
                               std::function<void(int, const std::string&)> callback) {
    onUploadComplete = std::move(callback);
    vexelLib::JniUtility::callMethod(vexelLib::SOCIAL_SHARE_CLASS_NAME, "uploadFile", localPath,
                                     remoteName);
}

void FirebaseUtils::downloadFile(const std::string& localPath, const std::string& remoteName,
                                 std::function<void(int, const std::string&)> callback) {
    onDownloadComplete = std::move(callback);
    vexelLib::JniUtility::callMethod(vexelLib::SOCIAL_SHARE_CLASS_NAME, "downloadFile", localPath,
                                     remoteName);
}

namespace {

// The message's characters are copied and released at once, on the host's thread; the
// stored callable is read when the answer runs on the main thread.
void _postTransferAnswer(JNIEnv* env, jint code, jstring message,
                         std::function<void(int, const std::string&)>* stored) {
    // Stays empty when there is no message or its characters cannot be obtained; the code is still
    // delivered. The copy is needed because the jstring and env belong to this native call and its
    // thread, and must not be used in the posted task.
    std::string text;
    if (env && message) {
        const char* chars = env->GetStringUTFChars(message, nullptr);
        if (chars) {
            text = chars;
            env->ReleaseStringUTFChars(message, chars);
        }
    }
    const int answer = code;
    // Only the slot's address is captured. The slots are static, so the pointer stays valid until
    // the task runs, and the host's thread does not read the callable itself.
    engine::MainThreadQueue::getInstance().post([answer, text, stored] {
        // A copy runs, so a callable that starts a new request may replace itself.
        std::function<void(int, const std::string&)> callback = *stored;
        if (callback) callback(answer, text);
    });
}

}  // namespace

}  // namespace murex

extern "C" {

// The JVM finds these functions by their exported names, which spell out the Java package, class
// and method. Renaming either side alone breaks the link, and extern "C" keeps the names
// unmangled.
JNIEXPORT void JNICALL
Java_jp_vexel_tessaroll_AppActivity_onFirebaseAuthComplete(JNIEnv*, jclass, jboolean signedIn) {
    const bool answer = signedIn != JNI_FALSE;
    engine::MainThreadQueue::getInstance().post([answer] {
        // Copied inside the task for the same reason as in the transfer answers: the callable may
        // call showAuthUI() again and replace the slot while it runs.
        std::function<void(bool)> callback = murex::FirebaseUtils::onAuthComplete;
        if (callback) callback(answer);
    });
}

JNIEXPORT void JNICALL Java_jp_vexel_tessaroll_AppActivity_onUploadFileComplete(JNIEnv* env, jclass,
                                                                                jint code,
                                                                                jstring message) {
    murex::_postTransferAnswer(env, code, message, &murex::FirebaseUtils::onUploadComplete);
}

JNIEXPORT void JNICALL Java_jp_vexel_tessaroll_AppActivity_onDownloadFileComplete(JNIEnv* env,
                                                                                  jclass, jint code,
                                                                                  jstring message) {
    murex::_postTransferAnswer(env, code, message, &murex::FirebaseUtils::onDownloadComplete);
}
}
