#include "library/HostNatives.h"

#include <functional>

#include "library/SocialUtility.h"
#include "platform/audio/Ck.h"
#include "platform/audio/CkConfig.h"
#include "platform/engine/base/MainThreadQueue.h"

// Four times the kit's defaults: streams buffer 2 s ahead and up to 2000 commands queue.
extern "C" JNIEXPORT void JNICALL Java_jp_vexel_tessaroll_AppActivity_initCricket(JNIEnv* env,
                                                                                  jclass,
                                                                                  jobject context) {
    CkConfig config(env, context);
    config.streamBufferMs = 2000;
    config.maxAudioTasks = 2000;
    CkInit(&config);
}

extern "C" JNIEXPORT void JNICALL
Java_jp_vexel_tessaroll_AppActivity_twitterPostCallback(JNIEnv*, jclass, jboolean result) {
    const bool posted = result != JNI_FALSE;
    // The stored callback changes screens and player data: read and run it on the main
    // thread only. A copy runs, so a callback that posts again may replace itself.
    engine::MainThreadQueue::getInstance().post([posted] {
        std::function<void(bool)> stored = vexelLib::SocialUtility::callback;
        if (stored) stored(posted);
    });
}
