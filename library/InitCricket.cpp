#include "library/HostNatives.h"
#include "platform/audio/Ck.h"
#include "platform/audio/CkConfig.h"

// Four times the kit's defaults: streams buffer 2 s ahead and up to 2000 commands queue.
extern "C" JNIEXPORT void JNICALL Java_jp_vexel_tessaroll_AppActivity_initCricket(JNIEnv* env,
                                                                                  jclass,
                                                                                  jobject context) {
    CkConfig config(env, context);
    config.streamBufferMs = 2000;
    config.maxAudioTasks = 2000;
    CkInit(&config);
}
