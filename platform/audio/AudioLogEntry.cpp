/*
 * Formats one log entry as a line of text: time, event name, the quoted name if there is one, then
 * the fields that the kind of event fills in. Suspend and resume end after the head, a failed load
 * adds its note, and the rest add volumes.
 */
#include "platform/audio/AudioLogEntry.h"

#include <cstdio>

namespace engine {

const char* AudioLogEntry::eventName(Event event) {
    switch (event) {
        case Event::Play:
            return "play";
        case Event::Stop:
            return "stop";
        case Event::Pause:
            return "pause";
        case Event::Unpause:
            return "unpause";
        case Event::End:
            return "end";
        case Event::Volume:
            return "volume";
        case Event::MixerVolume:
            return "mixer-volume";
        case Event::Suspend:
            return "suspend";
        case Event::Resume:
            return "resume";
        case Event::LoadFailed:
            return "load-failed";
    }
    // Outside the switch, so a value that matches no case still gives a printable name.
    return "?";
}

std::string AudioLogEntry::toString() const {
    char head[64];
    std::snprintf(head, sizeof head, "%.6f %s", time, eventName(event));
    std::string line = head;
    if (!name.empty()) line += " \"" + name + "\"";
    switch (event) {
        case Event::Suspend:
        case Event::Resume:
            break;
        case Event::LoadFailed:
            line += ": " + note;
            break;
        case Event::MixerVolume: {
            char values[64];
            std::snprintf(values, sizeof values, " volume=%.4f mixed=%.4f", volume, mixedVolume);
            line += values;
            break;
        }
        // Sound events, for example: 1.500000 play "click" mixer=sfx volume=1.0000 mixed=0.5000
        // pos=0.000 loop=0. Only numbers pass through the fixed buffer; name and mixer are
        // appended as strings, so their length is not limited by it.
        default: {
            char values[128];
            std::snprintf(values, sizeof values, " volume=%.4f mixed=%.4f pos=%.3f loop=%d", volume,
                          mixedVolume, positionMs, loopCount);
            line += " mixer=" + mixer + values;
            break;
        }
    }
    return line;
}

}  // namespace engine
