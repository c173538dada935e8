#pragma once

#include "platform/jni/jni.h"

// The native methods the host activity (SOCIAL_SHARE_CLASS_NAME) declares, under their
// JNI names, all defined in HostNatives.cpp. The host binds them; on the desktop,
// HostSettings::natives.
extern "C" {

// The activity's start, before the audio manager is first made: starts the audio kit
// with the activity. Any thread, before anything else touches the kit.
JNIEXPORT void JNICALL Java_jp_vexel_tessaroll_AppActivity_initCricket(JNIEnv* env, jclass cls,
                                                                       jobject context);

// A post's completion, on whichever thread the host uses. Hands the result to the
// engine's main-thread queue: the stored callback runs on the main thread in the next
// frame.
JNIEXPORT void JNICALL Java_jp_vexel_tessaroll_AppActivity_twitterPostCallback(JNIEnv* env,
                                                                               jclass cls,
                                                                               jboolean result);

// The account and cloud-file answers (shell/FirebaseUtils.h), on whichever thread the
// host uses. Each hands its answer to the main thread; the message's characters are
// released before the call returns.
JNIEXPORT void JNICALL Java_jp_vexel_tessaroll_AppActivity_onFirebaseAuthComplete(
    JNIEnv* env, jclass cls, jboolean signedIn);
JNIEXPORT void JNICALL Java_jp_vexel_tessaroll_AppActivity_onUploadFileComplete(JNIEnv* env,
                                                                                jclass cls,
                                                                                jint code,
                                                                                jstring message);
JNIEXPORT void JNICALL Java_jp_vexel_tessaroll_AppActivity_onDownloadFileComplete(JNIEnv* env,
                                                                                  jclass cls,
                                                                                  jint code,
                                                                                  jstring message);
}
