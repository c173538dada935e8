#pragma once

// The kit's start-up settings, built by the host activity's initCricket and handed to
// CkInit, which copies it: the caller owns the config and may drop it after the call.
class CkConfig {
public:
    // The JNI environment and the activity object, as the phone's kit takes them. Kept
    // for inspection only; nothing here calls back into Java. Any pointer type converts.
    explicit CkConfig(void* jniEnv = nullptr, void* activity = nullptr)
        : jniEnv(jniEnv), activity(activity) {}

    void* jniEnv;
    void* activity;
    // Milliseconds of audio buffered ahead per stream; recorded, no effect headless.
    int streamBufferMs = 500;
    // Size of the kit's command queue; recorded, no effect headless.
    int maxAudioTasks = 500;
};
