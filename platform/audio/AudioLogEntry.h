#pragma once

#include <string>

namespace engine {

// One line of the audio kit's log: what the player would hear change, and when.
struct AudioLogEntry {
    enum class Event {
        Play,         // a sound started from 0
        Stop,         // stopped by a call (positionMs: where it was)
        Pause,        // setPaused(true)
        Unpause,      // setPaused(false)
        End,          // a once-sound reached its end and stopped (positionMs: its length)
        Volume,       // a sound's own volume was set
        MixerVolume,  // a mixer's volume was set (name: the mixer's)
        Suspend,      // CkSuspend (no name)
        Resume,       // CkResume (no name)
        LoadFailed,   // a bank, a bank entry or a stream could not be opened (see note)
    };

    double time = 0.0;  // engine::VirtualClock::now() when it happened
    Event event = Event::Play;
    std::string name;          // effect name, stream path as given, mixer name or bank path
    std::string mixer;         // the sound's mixer name (sound events only)
    float volume = 0.0f;       // own volume of the sound or mixer
    float mixedVolume = 0.0f;  // loudness through the mixer chain
    float positionMs = 0.0f;   // the play position the game would read at that moment
    int loopCount = 0;         // the sound's loop count (sound events only)
    std::string note;          // why a load failed

    static const char* eventName(Event event);
    // One readable line, for the desktop host's log.
    std::string toString() const;
};

}  // namespace engine
